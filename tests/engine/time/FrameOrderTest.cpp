// The whole frame in one journal: every engine system that plugs into the loop, heard
// through one probe, over two frames of exactly one fixed step each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimClipParser.h"
#include "engine/anim/AnimControllerParser.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Invoker.h"

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Appends "<label>.<callback>" for each callback; the hooks let a test act mid-frame.
class FrameProbe : public engine::Behaviour {
    ALLEY_COMPONENT(FrameProbe, Behaviour)

public:
    std::string label;
    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;

    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        Note("FixedUpdate");
        if (onFixedUpdate) std::exchange(onFixedUpdate, nullptr)();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter " + c.collider->gameObject().name); }
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter " + other.gameObject().name); }
    void Ping() { Note("Ping"); }         // called by Invoke
    void ClipEvent() { Note("ClipEvent"); }  // called by the clip

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

}  // namespace

ALLEY_TYPE(FrameProbe)
void FrameProbe::Describe(engine::Schema<FrameProbe>& s) {
    s.method("Ping", &FrameProbe::Ping).method("ClipEvent", &FrameProbe::ClipEvent);
}

namespace {

engine::Routine FixedSteps(FrameProbe& p) {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        p.Note("FixedRoutine");
    }
}

engine::Routine NextFrameThenSeconds(FrameProbe& p) {
    co_await engine::NextFrame{};
    p.Note("FrameRoutine");
    co_await engine::WaitForSeconds{0.01f};
    p.Note("SecondsRoutine");
}

FrameProbe& ProbeOn(engine::GameObject& go, const char* label) {
    auto& p = go.AddComponent<FrameProbe>();
    p.label = label;
    return p;
}

TEST(FrameOrder, OneJournalOfEveryStepOverTwoFrames) {
    engine::Log::SetQuiet(true);
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    Journal().clear();
    engine::World world;
    engine::PhysicsWorld::Install(world);
    world.hooks().draw.push_back([] { Journal().push_back("draw"); });
    world.hooks().endOfFrame.push_back([] { Journal().push_back("end of frame"); });

    // "a": a free body resting in a wall and a trigger zone, animated by a clip with events
    // at 0 and 0.03 s, so each of the two frames fires one.
    auto& a = world.CreateGameObject("a");
    FrameProbe& probe = ProbeOn(a, "a");
    a.AddComponent<engine::BoxCollider>();
    a.AddComponent<engine::Rigidbody>().useGravity = false;
    world.CreateGameObject("wall").transform().SetPosition({0.5f, 0, 0});
    world.Find("wall")->AddComponent<engine::BoxCollider>();
    auto& zone = world.CreateGameObject("zone");
    zone.transform().SetPosition({0, 0.5f, 0});
    zone.AddComponent<engine::BoxCollider>().isTrigger = true;

    auto clip = engine::AnimClipParser::Parse(
        engine::Json::parse(R"({"length": 1, "events": [{"time": 0, "method": "ClipEvent"},
                                                          {"time": 0.03, "method": "ClipEvent"}]})"),
        "order.clip.json");
    engine::Assets::Put<engine::AnimClip>("test/order.clip", clip);
    a.AddComponent<engine::Animator>().SetController(engine::AnimControllerParser::Parse(
        engine::Json::parse(R"({"defaultState": "Play", "states": {"Play": {"clip": "@test/order.clip"}}})"),
        "order.controller.json"));

    engine::StartCoroutine(probe, FixedSteps(probe));
    engine::StartCoroutine(probe, NextFrameThenSeconds(probe));
    engine::Invoke(probe, "Ping", 0.0f);

    // Made mid-frame: "f" inside the fixed step, "u" inside Update; "f" is destroyed in
    // the second frame's Update and goes at that frame's end.
    probe.onFixedUpdate = [&] { ProbeOn(world.CreateGameObject("f"), "f"); };
    probe.onUpdate = [&] {
        ProbeOn(world.CreateGameObject("u"), "u");
        probe.onUpdate = [&] { engine::Destroy(world.Find("f")); };
    };

    world.Step(0.02);
    world.Step(0.02);

    const std::vector<std::string> expected = {
        // frame 1
        "a.Start", "a.FixedUpdate",                      // Start before the first FixedUpdate
        "a.CollisionEnter wall", "a.TriggerEnter zone",  // contacts of the physics step
        "a.FixedRoutine",                                // routines waiting for the fixed step
        "f.Start",                                       // made in the fixed step: starts before Update
        "a.Update", "f.Update",                          // "u" is made here: waits for the next frame
        "a.Ping",                                        // due Invokes, then routines
        "a.FrameRoutine",
        "a.ClipEvent",                                   // animators
        "a.LateUpdate", "f.LateUpdate",
        "draw",
        "end of frame",                                  // what closes the frame (saved values committed)
        // frame 2
        "u.Start",                                       // made in Update: starts before its first FixedUpdate
        "a.FixedUpdate", "f.FixedUpdate", "u.FixedUpdate",
        "a.FixedRoutine",
        "a.Update", "f.Update", "u.Update",
        "a.SecondsRoutine",
        "a.ClipEvent",
        "a.LateUpdate", "f.LateUpdate", "u.LateUpdate",
        "draw",
        "f.OnDestroy",                                   // deferred destruction
        "end of frame",
    };
    EXPECT_EQ(Journal(), expected);
}

}  // namespace
