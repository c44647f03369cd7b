/*
 * Loads the street scene and checks that its fighter stands, walks and is stopped at the street's
 * end. The fixture sets up the log, types and engine systems, loads the scene, then looks up the
 * player and the input hub, and the tests push that hub and advance the world in steps of 1/60 s.
 * The last test needs no fixture: it starts the game's executable as a separate process and reads
 * the JSON it prints.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitState.h"
#include "tests/support/GameProcess.h"

namespace {

class StreetScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The log is shared by the whole process, so old lines would otherwise fail the check for
        // an empty log.
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        // Types and systems have to be in place before the scene is loaded, because loading builds
        // the components from them.
        RegisterAllTypes();
        InstallEngineSystems(world, true);
        world.scenes().LoadSceneFile("content/scenes/street.json");
        player = engine::GameObject::FindWithTag("Player");
        hub = world.FindObjectOfType<InputManager>();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest step, where a bare cast would drop a step if the
        // product fell just below a whole number. For example, 0.2 s gives 12 steps.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.Step(1.0 / 60.0);
    }

    engine::World world;
    engine::GameObject* player = nullptr;
    InputManager* hub = nullptr;
};

TEST_F(StreetScene, TheFighterStandsInModeOneAndWalksTowardsMinusXForASecondPush) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(player->layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("areaRestrict").size(), 2u);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(player->GetComponent<PlayerMovement>()->Z_AxisMaxMovement, 1.0f);
    EXPECT_TRUE(player->GetComponent<PlayerCombat>()->isGrounded);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.02f);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();

    const glm::vec3 start = player->transform().position();
    // The hub keeps the last stick value, so one event walks the fighter until the zero is sent.
    // Stick +1 leads towards -x.
    hub->OnTouchScreenJoystickEvent({1.0f, 0.0f});
    Seconds(1.0f);
    hub->OnTouchScreenJoystickEvent({0.0f, 0.0f});
    Seconds(0.2f);
    const float moved = player->transform().position().x - start.x;
    // One second of walking should cover walkSpeed units. The 0.15 allows for getting under way
    // and coming to rest.
    EXPECT_NEAR(moved, -player->GetComponent<PlayerMovement>()->walkSpeed, 0.15f);
    EXPECT_EQ(player->GetComponent<UnitState>()->currentState, UNITSTATE::IDLE);
}

TEST_F(StreetScene, TheStreetEndsStopTheFighter) {
    ASSERT_NE(player, nullptr);
    Seconds(0.2f);
    hub->OnTouchScreenJoystickEvent({1.0f, 0.0f});
    hub->OnTouchScreenInputEvent("Run", BUTTONSTATE::PRESS);
    Seconds(6.0f);
    const engine::GameObject* end = engine::GameObject::Find("END COLLIDER");
    ASSERT_NE(end, nullptr);
    // Stick and Run are still held here. The fighter must remain on the +x side of the collider
    // and have no speed left, rather than press on through it.
    EXPECT_GT(player->transform().position().x, end->transform().position().x + 0.5f);
    EXPECT_NEAR(player->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f, 1e-3f);
}

// The scene runner loads the street headless and reports the fighter.
TEST(StreetSceneRunner, LoadsAndRunsSixtyFrames) {
    // Error output is thrown away so that only the JSON document reaches the parser.
    const auto [status, out] = RunCommand(std::string(ALLEYBRAWL_EXE) + " run-scene content/scenes/street.json --frames 60 --dump 2>/dev/null");
    ASSERT_EQ(status, 0);
    const auto doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc["scene"], "street");
    EXPECT_TRUE(doc["log"].empty());
    bool found = false;
    for (const auto& o : doc["objects"]) {
        if (o["name"] != "Player") continue;
        found = true;
        EXPECT_EQ(o["tag"], "Player");
        EXPECT_EQ(o["components"]["UnitState"]["currentState"], "IDLE");
        EXPECT_EQ(o["components"]["PlayerCombat"]["isGrounded"], true);
    }
    // Without the flag a dump lacking the player would pass, as the checks in the loop would not
    // run.
    EXPECT_TRUE(found);
}

}  // namespace
