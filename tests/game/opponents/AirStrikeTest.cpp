// The air-strike fly-over: without a player it only goes away; with one it asks for its
// sound, waits, flies over the player and calls its targets one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/app/Registration.h"
#include "game/opponents/air_strike_movement.h"

// Records when each air-strike message arrives.
class StrikeProbe : public engine::Behaviour {
    ALLEY_COMPONENT(StrikeProbe, Behaviour)

public:
    // Game time of each arrival, so a test can check both how often a message came and how far
    // apart two of them were; empty means it has not come.
    std::vector<float> soundAt;
    std::vector<float> hitAt;
    void play_request_air_support() { soundAt.push_back(engine::Time::time()); }
    void die_with_air_strike() { hitAt.push_back(engine::Time::time()); }
};

inline const engine::TypeInfo& StrikeProbe::StaticType() { return engine::BuildType<StrikeProbe>(); }
// Registers both handlers under their message names, so that a call made by name can find them in
// the probe.
inline void StrikeProbe::Describe(engine::Schema<StrikeProbe>& s) {
    s.method("play_request_air_support", &StrikeProbe::play_request_air_support)
        .method("die_with_air_strike", &StrikeProbe::die_with_air_strike);
}

namespace {

// One sixty-fourth is exact in binary, so summed frame times do not drift: 1.5 s is exactly 96
// frames and 8 s exactly 512.
constexpr double kFrame = 1.0 / 64.0;

class AirStrike : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        StrikeProbe::StaticType();
        engine::GameObject& sound = world.CreateGameObject("Sounds");
        sound.SetTag("interactive_sound");
        sounds = &sound.AddComponent<StrikeProbe>();
    }
    engine::GameObject& Strike() {
        engine::GameObject& strike = world.CreateGameObject("Strike");
        strike.AddComponent<air_strike_movement>();
        return strike;
    }
    engine::GameObject& Tagged(const char* tag, glm::vec3 at) {
        engine::GameObject& g = world.CreateGameObject(tag);
        g.SetTag(tag);
        g.transform().SetPosition(at);
        return g;
    }
    // Stops at the first frame at or after t: 7.9 ends on frame 506, at 7.90625 s. The small slack
    // keeps a sum that falls a hair short of t from costing one more frame.
    void StepUntil(double t) {
        while (world.time().time < t - 1e-9) world.Step(kFrame);
    }

    engine::World world;
    StrikeProbe* sounds = nullptr;
};

TEST_F(AirStrike, WithNoPlayerItOnlyRemovesItselfAfterEightSeconds) {
    // A target stands ready, so that an empty hitAt at the end means the strike held back and not
    // that there was nobody to call.
    auto* soldier = &Tagged("enemy_soldier", glm::vec3(1.0f, 0.0f, 0.0f)).AddComponent<StrikeProbe>();
    engine::Ref<engine::GameObject> strike = &Strike();
    StepUntil(7.9);
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->transform().position(), glm::vec3(0.0f)) << "it flew";
    EXPECT_FALSE(strike->GetComponent<air_strike_movement>()->can_move);
    StepUntil(8.1);
    EXPECT_FALSE(strike);
    EXPECT_TRUE(sounds->soundAt.empty());
    EXPECT_TRUE(soldier->hitAt.empty());
}

TEST_F(AirStrike, FliesOverThePlayerAndCallsItsTargetsATenthOfASecondApart) {
    Tagged("Player", glm::vec3(10.0f, 0.0f, 0.0f));
    auto* first = &Tagged("enemy_soldier", glm::vec3(4.0f, 0.0f, 0.0f)).AddComponent<StrikeProbe>();
    // 20 units from the player, against 6 for the first soldier, and still expected to be hit.
    auto* second = &Tagged("enemy_soldier", glm::vec3(30.0f, 0.0f, 0.0f)).AddComponent<StrikeProbe>();
    engine::Ref<engine::GameObject> strike = &Strike();
    world.Step(kFrame);
    const auto& flight = *strike->GetComponent<air_strike_movement>();
    // Unrotated, the strike flies along world forward: from 50 behind to 150 beyond.
    EXPECT_EQ(flight.start_pos, glm::vec3(10.0f, 0.0f, -50.0f));
    EXPECT_EQ(flight.final_pos, glm::vec3(10.0f, 0.0f, 150.0f));
    EXPECT_EQ(strike->transform().position(), flight.start_pos);
    EXPECT_EQ(sounds->soundAt.size(), 1u);

    StepUntil(1.5);
    EXPECT_EQ(strike->transform().position(), flight.start_pos) << "it waits 1.5 s";
    StepUntil(2.0);
    // Half a second of flight at 120 units a second gives z = -50 + 60 = 10; the tolerance of 3.75
    // units is two frames of flight.
    EXPECT_NEAR(strike->transform().position().z, -50.0f + 120.0f * (2.0f - 1.5f), 120.0f * 2 * kFrame);
    ASSERT_EQ(first->hitAt.size(), 1u);
    ASSERT_EQ(second->hitAt.size(), 1u);
    // The difference is signed, so it also fixes the order: the soldier created first is called
    // first.
    EXPECT_NEAR(second->hitAt[0] - first->hitAt[0], 0.1f, kFrame);
    StepUntil(8.1);
    EXPECT_FALSE(strike);
}

}  // namespace
