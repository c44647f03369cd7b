#pragma once
// The shipped level "1" cleared of its opening group, for a test that places the enemies
// it fights: a fighter that outlasts any test, enemies spawned looking at the fighter, the
// stick.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ShippedLevel.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/UnitState.h"
#include "game/match/UIJoystick.h"
#include "game/opponents/EnemyAI.h"

namespace e2e {

class StreetEnemies : public ShippedLevel {
protected:
    StreetEnemies() { seed = 11; }
    // Loads the level (with the same dice every time) and plays it from the tap panel.
    void Start() {
        Reload();
        Play();
    }
    // Taps to play, with a fighter that outlasts any test: what is measured is the enemies.
    void Play() {
        TapToStart();
        auto* health = Player()->GetComponent<HealthSystem>();
        health->MaxHp = health->CurrentHp = 100000;
    }
    static std::vector<EnemyAI*> Alive() {
        std::vector<EnemyAI*> out;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (auto* ai = g->GetComponent<EnemyAI>(); ai && !ai->isDead) out.push_back(ai);
        }
        return out;
    }
    // The opening group goes, so that a test meets only the enemies it places.
    void ClearStreet() {
        for (EnemyAI* e : Alive()) engine::Destroy(e->gameObject());
        Step();
    }
    // An enemy looking along world +x: at the fighter, when placed on its screen right.
    EnemyAI& Spawn(const glm::vec3& at, const std::string& kind = "enemy_thug") {
        const glm::quat downTheStreet = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        engine::GameObject& go = world.Instantiate(world.scenes().Prefab(kind), at, downTheStreet);
        return *go.GetComponent<EnemyAI>();
    }
    glm::vec3 PlayerAt() { return Player()->transform().position(); }
    static bool Down(const EnemyAI& e) { return e.enemyState == UNITSTATE::KNOCKDOWN || e.enemyState == UNITSTATE::KNOCKDOWNGROUNDED; }
    UIJoystick& Stick() { return *Object("IngameGUI/InGamePanel/Controls/TouchControls/JoyStick/Joy_Stick_Outer").GetComponent<UIJoystick>(); }
    glm::vec2 StickSide() const { return {screenWidth * 0.2f, screenHeight * 0.3f}; }
};

}  // namespace e2e
