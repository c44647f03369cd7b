/*
 * Checks the reading and sampling of animation clips: curves, joint rotations, root motion over a
 * span, events, error reports and loading by asset key. Clips are parsed from JSON written in the
 * tests, or read from the content folder for the shipped ones, and then sampled into a Pose. The
 * error table fixes the JSON path and part of the reason, so rewording a parser message can break
 * it. The last test also runs sampled poses through the rig and judges foot height and limb swing
 * from the joint matrices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimClipParser.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Rig.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/MathUtil.h"

using engine::AnimClip;
using engine::AnimClipParser;
using engine::Joint;

namespace {

// The fixed file name comes back in parse errors, where the table of bad files checks it.
std::shared_ptr<AnimClip> Parse(const std::string& json) {
    return AnimClipParser::Parse(engine::Json::parse(json), "x.clip.json");
}

float PelvisY(const AnimClip& clip, float t) {
    engine::Pose p;
    clip.Sample(t, p);
    return p.pelvisOffset.y;
}

TEST(Clip, CurvesPassThroughKeysWrapWhenLoopingAndHoldOtherwise) {
    const std::string keys = R"("pelvisOffset": [[0.2, [0, 1, 0]], [0.6, [0, 3, 0]]])";
    const auto linear = Parse(R"({"length": 1, "interpolation": "linear", )" + keys + "}");
    const auto looped = Parse(R"({"length": 1, "loop": true, "interpolation": "linear", )" + keys + "}");
    const auto smooth = Parse(R"({"length": 1, )" + keys + "}");
    struct Case {
        const AnimClip* clip;
        float t;
        float y;
    };
    // The looped clip runs from 3 at 0.6 to 1 at 1.2, the first key one cycle later. At 0.9 it is
    // halfway, giving 2; time 0 counts as 1.0, two thirds of the way, giving 3 - 4/3 = 5/3. The
    // table holds raw pointers, so the three clips above must outlive it.
    const Case cases[] = {
        {linear.get(), 0.2f, 1.0f}, {linear.get(), 0.4f, 2.0f}, {linear.get(), 0.6f, 3.0f},
        {linear.get(), 0.0f, 1.0f}, {linear.get(), 1.0f, 3.0f},   // held before and after
        {looped.get(), 0.9f, 2.0f}, {looped.get(), 0.0f, 5.0f / 3.0f},  // runs back to the first key
        {smooth.get(), 0.2f, 1.0f}, {smooth.get(), 0.6f, 3.0f}, {smooth.get(), 0.4f, 2.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(PelvisY(*c.clip, c.t), c.y, 1e-4f) << "t=" << c.t;
    // Smooth eases out of the first key where linear leaves it at full speed.
    EXPECT_LT(PelvisY(*smooth, 0.25f), PelvisY(*linear, 0.25f));
}

TEST(Clip, SamplesJointRotationsFromEulerDegreesAndLeavesOthersAtRest) {
    const auto clip = Parse(R"({"length": 1, "keys": {"leftShin": [[0, [30, 0, 0]], [1, [60, 0, 0]]]}})");
    engine::Pose p;
    clip->Sample(1.0f, p);
    const glm::quat expected = engine::QuatFromEuler({60, 0, 0});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(p[Joint::LeftShin], expected)), 1.0f, 1e-5f);
    // glm takes w first, so this is the identity, the value a joint without keys keeps.
    EXPECT_EQ(p[Joint::RightShin], glm::quat(1, 0, 0, 0));
}

TEST(Clip, RootDeltaCountsWholeCyclesAndStopsAtTheEndOfAOneShot) {
    const std::string root = R"("interpolation": "linear", "rootMotion": [[0, [0, 0, 0]], [1, [0, 0, 2]]])";
    const auto once = Parse(R"({"length": 1, )" + root + "}");
    const auto loop = Parse(R"({"length": 1, "loop": true, )" + root + "}");
    struct Case {
        const AnimClip* clip;
        bool looping;
        double from, to;
        float z;
    };
    // The root moves 2 units in z over the one second clip. From 0.75 to 1.5 a one-shot covers
    // only 0.75 to 1, giving 0.5; a loop from 0.5 to 3.5 covers three cycles, giving 6. In the
    // last row the looping argument overrides the clip's own loop flag, so motion stops at 1 and
    // gives 1.
    const Case cases[] = {
        {once.get(), false, 0.25, 0.5, 0.5f},
        {once.get(), false, 0.75, 1.5, 0.5f},   // stops at the end
        {once.get(), false, 1.5, 2.5, 0.0f},
        {loop.get(), true, 0.75, 1.25, 1.0f},   // across the wrap
        {loop.get(), true, 0.5, 3.5, 6.0f},     // three whole cycles
        {loop.get(), false, 0.5, 3.5, 1.0f},    // a state that plays a looping clip once
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.clip->RootDelta(c.from, c.to, c.looping).z, c.z, 1e-4f) << c.from << ".." << c.to;
    }
}

TEST(Clip, ParsesEventsInTimeOrderWithTheirArgumentKinds) {
    const auto clip = Parse(R"({"length": 1, "events": [
        {"time": 0.5, "method": "F", "arg": 0.5}, {"time": 0.1, "method": "I", "arg": 3},
        {"time": 0.3, "method": "S", "arg": "Whoosh"}, {"time": 0.3, "method": "B", "arg": true},
        {"time": 1.0, "method": "N"}]})");
    // Stops the test on a wrong count, since the lines below index up to 4.
    ASSERT_EQ(clip->events.size(), 5u);
    EXPECT_EQ(clip->events[0].method, "I");
    // The argument's type follows the JSON value: 3 is stored as an int and 0.5 as a float.
    // std::get throws if another type is held, which fails the test too.
    EXPECT_EQ(std::get<int>(clip->events[0].arg), 3);
    EXPECT_EQ(std::get<std::string>(clip->events[1].arg), "Whoosh");
    EXPECT_TRUE(std::get<bool>(clip->events[2].arg));  // equal times keep file order
    EXPECT_EQ(std::get<float>(clip->events[3].arg), 0.5f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip->events[4].arg));
}

// The path must match exactly, while the reason needs only to contain the given fragment.
struct BadCase {
    const char* json;
    const char* path;
    const char* reason;
};

TEST(Clip, BadFilesNameTheJsonPathAndReason) {
    // A few rows sit on limits. 1e39 fits a double but not a float. A key or event at time 1 is
    // refused in a looping clip of length 1, where that moment is also time 0 of the next cycle,
    // yet an event at the very end of a one-shot is accepted in the test above.
    const BadCase cases[] = {
        {R"({"loop": true})", "/length", "missing"},
        {R"({"length": 0})", "/length", "must be above 0"},
        {R"({"length": 1, "lenght": 2})", "/lenght", "unknown key"},
        {R"({"length": 1e39})", "/length", "too large"},
        {R"({"length": 1, "interpolation": "cubic"})", "/interpolation", "expected \"smooth\" or \"linear\""},
        {R"({"length": 1, "keys": {"tail": [[0, [0, 0, 0]]]}})", "/keys/tail", "unknown joint 'tail'"},
        {R"({"length": 1, "keys": {"head": [[0, [0, 0]]]}})", "/keys/head/0/1", "expected [x, y, z]"},
        {R"({"length": 1, "keys": {"head": [[0.5, [0, 0, 0]], [0.2, [0, 0, 0]]]}})", "/keys/head/1/0", "must increase"},
        {R"({"length": 1, "keys": {"head": [[1.5, [0, 0, 0]]]}})", "/keys/head/0/0", "outside [0, length]"},
        {R"({"length": 1, "loop": true, "keys": {"head": [[1, [0, 0, 0]]]}})", "/keys/head/0/0", "wraps to its first key"},
        {R"({"length": 1, "rootMotion": []})", "/rootMotion", "expected a list of keys"},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "/events/0/method", "missing"},
        {R"({"length": 1, "events": [{"time": 2, "method": "A"}]})", "/events/0/time", "outside [0, length]"},
        {R"({"length": 1, "loop": true, "events": [{"time": 1, "method": "A"}]})", "/events/0/time", "looping"},
        {R"({"length": 1, "events": [{"time": 0, "method": "A", "arg": [1]}]})", "/events/0/arg", "expected a bool"},
        {R"({"length": 1, "events": [{"time": 0, "method": "A", "when": 1}]})", "/events/0/when", "unknown key"},
    };
    for (const BadCase& c : cases) {
        try {
            Parse(c.json);
            // Reached only if Parse didn't throw. It records a failure without leaving the loop,
            // so the remaining rows are still tried.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "x.clip.json");
            EXPECT_EQ(e.path(), c.path) << c.json;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(Clip, AssetKeysLoadFromContentAndAMissingFileNamesIt) {
    // The types are registered before the first Load by key.
    engine::RegisterAnimTypes();
    const auto idle = engine::Assets::Load<AnimClip>("anim/idle.clip");
    EXPECT_EQ(idle->key, "anim/idle.clip");
    EXPECT_TRUE(idle->loop);
    // Compares pointers: a second load of a key must return the same object, not an equal copy.
    EXPECT_EQ(engine::Assets::Load<AnimClip>("anim/idle.clip"), idle);  // shared
    try {
        engine::Assets::Load<AnimClip>("anim/no_such.clip");
        ADD_FAILURE();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), engine::Content::Path("anim/no_such.clip.json"));
    }
}

// The shipped clips: every file parses, locomotion keeps a foot on the ground without
// sinking into it, and arms swing against the legs.
TEST(Clip, ShippedClipsLoadAndLocomotionLooksPlanted) {
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Path("anim"))) {
        const std::string file = entry.path().string();
        if (!file.ends_with(".clip.json")) continue;
        EXPECT_NO_THROW(AnimClipParser::Parse(engine::Content::ReadJson(file), file)) << file;
    }
    for (const char* name : {"idle", "walk", "run"}) {
        const std::string file = engine::Content::Path(std::string("anim/") + name + ".clip.json");
        const auto clip = AnimClipParser::Parse(engine::Content::ReadJson(file), file);
        // Both start beyond the expected range, so the first sample replaces them. lowestSole
        // tracks the deepest point of either foot, highestLowSole the greatest height of whichever
        // foot is lower at that moment.
        float lowestSole = 1.0f;
        float highestLowSole = -1.0f;
        float legArmAgreement = 0.0f;
        for (int i = 0; i < 64; ++i) {
            engine::Pose pose;
            // Samples at i/64 of the length stop short of the end, which in a loop would repeat
            // the first pose.
            clip->Sample(clip->length * static_cast<float>(i) / 64.0f, pose);
            std::array<glm::mat4, engine::kJointCount> m;
            engine::Rig::Evaluate(pose, glm::mat4(1.0f), m);
            auto sole = [&](Joint foot) {
                const glm::mat4& f = m[static_cast<int>(foot)];
                // Takes the lower end of the foot bone and subtracts its radius, giving the
                // underside with the ground at y = 0. Column 3 of a glm matrix holds the
                // translation.
                return std::min(glm::vec3(f[3]).y, engine::Rig::BoneEnd(foot, f).y) - engine::Rig::Info(foot).radius;
            };
            const float low = std::min(sole(Joint::LeftFoot), sole(Joint::RightFoot));
            lowestSole = std::min(lowestSole, low);
            highestLowSole = std::max(highestLowSole, low);
            auto z = [&](Joint j) { return glm::vec3(m[static_cast<int>(j)][3]).z; };
            // The product is negative when the left hand trails while the left foot leads: 0.2 *
            // -0.1 = -0.02. Summing over the cycle lets brief moments of agreement pass as long as
            // opposition outweighs them.
            legArmAgreement += (z(Joint::LeftFoot) - z(Joint::RightFoot)) * (z(Joint::LeftHand) - z(Joint::RightHand));
        }
        EXPECT_GT(lowestSole, -0.04f) << name;
        if (std::string(name) != "run") {
            EXPECT_LT(highestLowSole, 0.05f) << name;  // a run has a flight phase
        }
        if (std::string(name) != "idle") {
            EXPECT_LT(legArmAgreement, 0.0f) << name;
        }
    }
}

}  // namespace
