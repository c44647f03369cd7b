// The training ground as shipped: its pieces, and a fight in it played through the input
// hub the way a player plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/combat/BreakableObject.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/TrainingDummy.h"
#include "game/effects/AudioPlayer.h"
#include "game/effects/CameraFollow.h"
#include "game/opponents/EnemyAI.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

// Every test gets a freshly loaded scene. The world owns the player and the hub, so both pointers
// are good only as long as that world lives.
class TrainingScene : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        world.scenes().LoadSceneFile("content/scenes/training.json");
        player = engine::GameObject::FindWithTag("Player");
        hub = world.FindObjectOfType<InputManager>();
    }
    void TearDown() override {
        // The registry and defendKeyDown are global and outlast the world. Left as they were, they
        // would carry this scene's enemies and a held guard into the next test.
        ClearEnemyRegistry();
        InputManager::defendKeyDown = false;
    }
    void Step() { world.Step(1.0 / 60.0); }

    engine::World world;
    engine::GameObject* player = nullptr;
    InputManager* hub = nullptr;
};

TEST_F(TrainingScene, HoldsThePlayerADummyCratesThreeEnemiesAndTheLevelsSystems) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(hub, nullptr);
    // Six steps, a tenth of a second, let the scene's components start, so that anything they log
    // at start-up is caught by the check below.
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
    const auto enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(enemies.size(), 3u);
    for (const engine::GameObject* e : enemies) EXPECT_TRUE(e->GetComponent<EnemyAI>()->enableAI) << e->name;
    EXPECT_EQ(world.FindObjectsOfType<TrainingDummy>().size(), 1u);
    const auto crates = world.FindObjectsOfType<BreakableObject>();
    ASSERT_EQ(crates.size(), 3u);
    for (const BreakableObject* c : crates) EXPECT_EQ(c->gameObject().layer(), engine::Layers::NameToLayer("DestroyableObject"));
    EXPECT_NE(engine::GameObject::FindWithTag("MC_gb"), nullptr);
    EXPECT_NE(engine::GameObject::FindWithTag("JoyStick"), nullptr);
    EXPECT_NE(engine::GameObject::FindWithTag("health_bar"), nullptr);
    EXPECT_NE(world.FindObjectOfType<AudioPlayer>(), nullptr);
}

// The player walks to the nearest enemy and punches; the enemies fight back.
TEST_F(TrainingScene, APunchingPlayerHurtsAndKillsEnemiesThatHitBack) {
    ASSERT_NE(player, nullptr);
    const auto enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
    // References are taken before the fight because a beaten enemy is retagged "dead" or removed,
    // and a later search by tag would no longer return it.
    std::vector<engine::Ref<engine::GameObject>> all(enemies.begin(), enemies.end());
    int startHp = 0;
    for (const auto& e : all) startHp += e->GetComponent<HealthSystem>()->CurrentHp;
    const HealthSystem& playerHealth = *player->GetComponent<HealthSystem>();
    const int playerStart = playerHealth.CurrentHp;

    int frame = 0;
    bool someoneDied = false;
    // Ends with the first death on either side, or after 60 * 60 frames, one minute of play, so a
    // fight that goes nowhere still finishes and fails below.
    for (; frame < 60 * 60 && !someoneDied && !player->GetComponent<PlayerCombat>()->isDead; ++frame) {
        // A new decision is made every 20 frames, three times a second, and the last stick value
        // holds in between.
        if (frame % 20 == 0) {
            const engine::GameObject* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
                // Only the distance along the street counts. Depth is ignored, so an enemy may be
                // nearest here and still stand off the player's line.
                const float d = std::abs(e->transform().position().x - player->transform().position().x);
                if (d < best) {
                    best = d;
                    nearest = e;
                }
            }
            if (nearest) {
                // Stick +1 walks towards -x, so an enemy at a smaller x asks for +1.
                const float side = nearest->transform().position().x < player->transform().position().x ? 1.0f : -1.0f;
                // The first event pushes towards the enemy even when it is already in reach, so
                // the player faces it before punching. The second either keeps the push or, within
                // 1.5 units, lets go of the stick.
                hub->OnTouchScreenJoystickEvent({side, 0.0f});
                hub->OnTouchScreenJoystickEvent(best > 1.5f ? glm::vec2(side, 0.0f) : glm::vec2(0.0f));
                if (best <= 1.5f) {
                    // Press and release come together, so the next decision can press again and
                    // start a new punch.
                    hub->OnTouchScreenInputEvent("Punch", BUTTONSTATE::PRESS);
                    hub->OnTouchScreenInputEvent("Punch", BUTTONSTATE::RELEASE);
                }
            }
        }
        Step();
        // Once true it stays true. An empty reference counts as a death too, since the enemy may
        // already have been removed.
        for (const auto& e : all) someoneDied = someoneDied || !e || e->CompareTag("dead");
    }
    int hp = 0;
    for (const auto& e : all) {
        // A removed enemy adds nothing, which counts it as zero health in the comparison with
        // startHp.
        if (e) hp += e->GetComponent<HealthSystem>()->CurrentHp;
    }
    EXPECT_TRUE(someoneDied) << "after " << frame / 60 << " s";
    EXPECT_LT(hp, startHp);
    EXPECT_LT(playerHealth.CurrentHp, playerStart) << "the enemies hit back";
}

}  // namespace
