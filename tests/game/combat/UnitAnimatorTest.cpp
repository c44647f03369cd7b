/*
 * Checks the component that links a fighter's game code to its animator: waking, parameters,
 * pushes, effects and removal after death. The fixture installs physics and the animator system in
 * a bare world, and Fighter builds a root with a model child holding both the animator and the
 * bridge. Calls are made on the bridge, while their results are read from the animator, the root
 * or the world's object list. Steps moves everything on by 0.02 s at a time, so pushes and delays
 * can be counted in steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/app/Registration.h"
#include "game/combat/UnitAnimator.h"

namespace {

class UnitAnimatorBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        engine::PhysicsWorld::Install(world);
        engine::AnimatorSystem::Of(world);
    }

    // A fighter root with a model child that carries the animator and the bridge.
    UnitAnimator& Fighter(const char* tag = "Player") {
        // Replaces root on each call, so tests that build several fighters see only the latest one
        // through it.
        root = &world.CreateGameObject("Fighter");
        // The tag has to be set before the bridge is added, because isplayer is settled when the
        // bridge wakes and is read without a step in between.
        root->SetTag(tag);
        engine::GameObject& model = world.CreateGameObject("Model", &root->transform());
        auto& animator = model.AddComponent<engine::Animator>();
        animator.SetController(engine::Assets::Load<engine::AnimController>("anim/player.controller"));
        // Added after the animator on the same object, so the bridge finds it on waking.
        return model.AddComponent<UnitAnimator>();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(0.02);
    }

    engine::World world;
    engine::GameObject* root = nullptr;
};

TEST_F(UnitAnimatorBridge, WakesFacingRightWithItsAnimatorAndKnowsThePlayer) {
    struct Case {
        const char* parentTag;
        bool isplayer;
    };
    for (const Case& c : std::vector<Case>{{"Player", true}, {"Enemy", false}}) {
        UnitAnimator& bridge = Fighter(c.parentTag);
        EXPECT_EQ(bridge.isplayer, c.isplayer) << c.parentTag;
        EXPECT_EQ(bridge.currentDirection, DIRECTION::Right);
        EXPECT_EQ(bridge.animator.get(), bridge.GetComponent<engine::Animator>());
    }
    // The object carries the tag itself but has no parent, so it must not pass for the player.
    engine::GameObject& loose = world.CreateGameObject("Loose");
    loose.SetTag("Player");
    EXPECT_FALSE(loose.AddComponent<UnitAnimator>().isplayer) << "the tag that counts is the parent's";
}

TEST_F(UnitAnimatorBridge, ParameterOperationsReachTheAnimatorAndNeedOne) {
    UnitAnimator& bridge = Fighter();
    engine::Animator& animator = *bridge.animator;
    bridge.SetAnimatorBool("Run", true);
    bridge.SetAnimatorFloat("MovementSpeed", 2.5f);
    bridge.SetAnimatorTrigger("JumpUp");
    EXPECT_TRUE(animator.GetBool("Run"));
    EXPECT_FLOAT_EQ(animator.GetFloat("MovementSpeed"), 2.5f);
    // A trigger can be read like a bool while it is pending. The step that follows uses it to
    // enter the JumpUp state.
    EXPECT_TRUE(animator.GetBool("JumpUp"));
    Steps(1);
    EXPECT_EQ(animator.currentStateName(), "JumpUp");
    bridge.SetDirection(DIRECTION::Left);
    EXPECT_EQ(bridge.currentDirection, DIRECTION::Left);

    engine::GameObject& bare = world.CreateGameObject("Bare");
    // No animator, parent or effects are present here, so every call has to do nothing without
    // failing. The three steps also give anything AddForce may have started a chance to run.
    UnitAnimator& lonely = bare.AddComponent<UnitAnimator>();
    lonely.SetAnimatorTrigger("JumpUp");
    lonely.SetAnimatorBool("Run", true);
    lonely.SetAnimatorFloat("MovementSpeed", 1.0f);
    lonely.ShowHitEffect();
    lonely.AddForce(4.0f);
    Steps(3);
    EXPECT_FALSE(lonely.animator);
}

TEST_F(UnitAnimatorBridge, APushEasesOutAlongTheFacingOneSpeedPerPhysicsStep) {
    // The sign is that of the expected movement along x. Right means -x, so force 4 gives -1,
    // while facing Left or a force of -4 gives +1.
    struct Case {
        DIRECTION facing;
        float force;
        float sign;
    };
    // Seven speeds, t = 0, 0.16, ... 0.96: force eased towards the (zero) vertical speed.
    std::vector<float> written;
    // Each value is the share of the force left at time t. It falls from 1 at t = 0 to about 0.751
    // at 0.16 and 0.002 at 0.96, and the next t, 1.12, ends the loop.
    for (float t = 0.0f; t < 1.0f; t += 0.02f * 8.0f) written.push_back(1.0f - std::sin(t * 1.5707963f));
    // The count depends on repeated float additions, so it is pinned before the distance is built
    // on it.
    ASSERT_EQ(written.size(), 7u);
    float writtenDistance = 0.0f;
    // Every speed lasts one step of 0.02 s. With force 4 the seven add up to about 0.223 units.
    for (float w : written) writtenDistance += w * 4.0f * 0.02f;

    for (const Case& c : std::vector<Case>{{DIRECTION::Right, 4.0f, -1.0f}, {DIRECTION::Left, 4.0f, 1.0f},
                                           {DIRECTION::Right, -4.0f, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << "facing " << Sign(c.facing) << ", force " << c.force);
        UnitAnimator& bridge = Fighter();
        auto& body = root->AddComponent<engine::Rigidbody>();
        // Gravity would give the body a vertical speed, and that is the value the push eases
        // towards. Without it the target stays zero.
        body.useGravity = false;
        bridge.SetDirection(c.facing);
        bridge.AddForce(c.force);
        // One physics step per frame, so waiting for a frame as well would show as repeats.
        Steps(1);  // the first speed is written after this step's physics
        float x = root->transform().position().x;
        float pushed = 0.0f;
        for (size_t i = 0; i < written.size(); ++i) {
            Steps(1);
            // Multiplying by the sign makes movement in the expected direction positive, so one
            // set of values fits all three cases.
            const float moved = (root->transform().position().x - x) * c.sign;
            x = root->transform().position().x;
            pushed += moved;
            // Distance over step time gives back the speed. For i = 1 that is 0.751 * 4, about 3.0
            // units a second.
            EXPECT_NEAR(moved / 0.02f, written[i] * 4.0f, 1e-3f) << "physics step " << i;
        }
        EXPECT_NEAR(pushed, writtenDistance, 1e-4f) << "the distance of seven steps, each at its own speed";
        // Removes the whole fighter, so the next case starts with a new one at the origin.
        world.Destroy(root);
        Steps(1);
    }
}

TEST_F(UnitAnimatorBridge, EffectsAreCopiedAboveTheModel) {
    UnitAnimator& bridge = Fighter();
    root->transform().SetPosition({2.0f, 0.0f, 1.0f});
    engine::GameObject& spark = world.CreateTemplate("Spark");
    // All four effects share one template, so only the height tells which method placed the copy.
    bridge.HitEffect = &spark;
    bridge.DefendEffect = &spark;
    bridge.DustEffectLand = &spark;
    bridge.DustEffectJump = &spark;
    struct Case {
        // A pointer to the method lets one loop call all four. With the root at (2, 0, 1) the hit
        // effect belongs at (2, 1.6, 1).
        void (UnitAnimator::*show)();
        float height;
    };
    for (const Case& c : std::vector<Case>{{&UnitAnimator::ShowHitEffect, 1.6f},
                                           {&UnitAnimator::ShowDefendEffect, 1.3f},
                                           {&UnitAnimator::ShowDustEffectLand, 0.13f},
                                           {&UnitAnimator::ShowDustEffectJump, 0.13f}}) {
        const size_t before = world.objects().size();
        (bridge.*c.show)();
        // Exactly one new object is required before back() is read, which makes sure that the last
        // entry is the copy just made.
        ASSERT_EQ(world.objects().size(), before + 1);
        const glm::vec3 at = world.objects().back()->transform().position();
        EXPECT_NEAR(glm::distance(at, glm::vec3(2.0f, c.height, 1.0f)), 0.0f, 1e-5f);
    }
    // An effect left unset must add no object and must not fail.
    bridge.HitEffect = nullptr;
    const size_t before = world.objects().size();
    bridge.ShowHitEffect();
    EXPECT_EQ(world.objects().size(), before);
}

TEST_F(UnitAnimatorBridge, TheDeathFlickerBlinksThenRemovesTheWholeFighter) {
    {
        UnitAnimator& bridge = Fighter("Enemy");
        const engine::Ref<engine::GameObject> fighter = root;
        bridge.FlickerCoroutine(0.5f);
        // 24 steps make 0.48 s, just short of the 0.5 s delay, and two more make 0.52 s, just past
        // it.
        Steps(24);
        EXPECT_TRUE(fighter) << "waits out the delay";
        Steps(2);
        EXPECT_FALSE(fighter) << "no renderers: removed right after the delay";
    }
    {
        UnitAnimator& bridge = Fighter("Enemy");
        // With a renderer to blink, removal waits until the flicker is over instead of following
        // the delay at once.
        auto& mesh = bridge.gameObject().AddComponent<engine::MeshRenderer>();
        const engine::Ref<engine::GameObject> fighter = root;
        bridge.FlickerCoroutine(0.0f);
        int hiddenFrames = 0;
        int shownFrames = 0;
        // 95 steps are 1.9 s, still before the removal, so reading the renderer in the loop is
        // valid. The ten steps after it lead to 2.1 s, past the end.
        for (int i = 0; i < 95; ++i) {
            Steps(1);
            (mesh.enabled() ? shownFrames : hiddenFrames) += 1;
        }
        EXPECT_TRUE(fighter);
        // Asking for more than ten frames of each kind rules out a mesh that merely switches once
        // near the end.
        EXPECT_GT(hiddenFrames, 10);
        EXPECT_GT(shownFrames, 10);
        Steps(10);
        EXPECT_FALSE(fighter) << "gone after about two seconds";
    }
}

}  // namespace
