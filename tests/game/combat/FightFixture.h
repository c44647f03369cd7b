#pragma once
// The fighter's street with what a fight needs around it: a camera that sees the street
// (enemies off screen are skipped by several rules), the HUD's stand-in that records what
// the fighter asked of it, the on-screen stick, hit receivers that count their blows, and
// enemies copied from their prefab. The enemy registry is class-wide, so it starts empty.
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/IDamagable.h"
#include "game/combat/IFighterHud.h"
#include "game/match/UIJoystick.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyManager.h"

namespace fight_test {

inline void ResetEnemyRegistry() {
    EnemyManager::enemyList.clear();
    EnemyManager::activeEnemies.clear();
}

// The HUD and match record as the fighter reaches them: fields through IFighterHud,
// operations by message.
class FakeHud : public engine::Behaviour, public IFighterHud {
    ALLEY_COMPONENT(FakeHud, Behaviour)

public:
    engine::Ref<engine::GameObject> store_panel;
    engine::Ref<engine::GameObject> other_camera;
    engine::Ref<engine::GameObject> hit_button;
    engine::Ref<engine::GameObject> defend_button;
    int consumed = 0;
    int removed = 0;
    int restored = 0;
    int lost = 0;

    engine::GameObject* StorePanel() const override { return store_panel.get(); }
    engine::GameObject* OtherCamera() const override { return other_camera.get(); }
    engine::GameObject* HitButton() const override { return hit_button.get(); }
    engine::GameObject* DefendButton() const override { return defend_button.get(); }
    void ConsumePowerStrike() override { ++consumed; }
    void Remove_Ui_Buttons() { ++removed; }
    void Make_Ui_Buttons_True() { ++restored; }
    void game_lost_called() { ++lost; }
};

// Takes blows and remembers them.
class HitRecorder : public engine::Behaviour, public IDamagable<DamageObject> {
    ALLEY_COMPONENT(HitRecorder, Behaviour)

public:
    int hits = 0;
    const DamageObject* last = nullptr;
    void Hit(DamageObject& d) override {
        ++hits;
        last = &d;
    }
};

struct Fight : fighter_test::Street {
    explicit Fight(int modeNo = 1) : Street(modeNo) {
        ResetEnemyRegistry();
        engine::GameObject& cam = world.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.0f, 1.5f, 12.0f});
        cam.transform().LookAlong({0.0f, 0.0f, -1.0f});
        cam.AddComponent<engine::Camera>();
        engine::GameObject& gui = world.CreateGameObject("HUD");
        gui.SetTag("ingamegui");
        hud = &gui.AddComponent<FakeHud>();
        hud->store_panel = &world.CreateGameObject("StorePanel");
        hud->store_panel->SetActive(false);
        hud->hit_button = &Button("HitButton");
        hud->defend_button = &Button("DefendButton");
        engine::GameObject& stickObject = world.CreateGameObject("JoyStick");
        stickObject.SetTag("JoyStick");
        stick = &stickObject.AddComponent<UIJoystick>();
        Floor();
    }
    ~Fight() { ResetEnemyRegistry(); }

    engine::GameObject& Button(const std::string& name) {
        engine::GameObject& b = world.CreateGameObject(name);
        b.AddComponent<engine::Image>();
        return b;
    }
    static bool Touchable(const engine::Ref<engine::GameObject>& button) {
        return button->GetComponent<engine::Image>()->raycastTarget;
    }

    // A box that takes blows, on a layer the player's hit check looks at.
    HitRecorder& Target(const glm::vec3& feet, const char* layer = "Enemy") {
        engine::GameObject& go = Box("Target", feet + glm::vec3(0.0f, 0.9f, 0.0f), {0.5f, 1.8f, 0.5f}, layer);
        return go.AddComponent<HitRecorder>();
    }

    // A thug from its prefab, with fixed values, never blocking; its AI on or off.
    EnemyAI& Enemy(const glm::vec3& feet, bool ai = false, DIRECTION facing = DIRECTION::Left) {
        engine::GameObject& go =
            world.Instantiate(world.scenes().Prefab("enemy_thug"), feet, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EnemyAI& e = *go.GetComponent<EnemyAI>();
        e.randomizeValues = false;
        e.defendChance = 0.0f;
        e.enableAI = ai;
        e.currentDirection = facing;
        return e;
    }

    // Steps until the condition holds, at most maxSeconds; false when it never did.
    template <class F>
    bool StepUntil(F&& condition, float maxSeconds = 5.0f) {
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            if (condition()) return true;
            world.Step(0.02);
        }
        return condition();
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }
    float now() const { return engine::Time::time(); }

    FakeHud* hud = nullptr;
    UIJoystick* stick = nullptr;
};

class FightTest : public fighter_test::FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        engine::Random::Seed(7);
    }
};

}  // namespace fight_test
