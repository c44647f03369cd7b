#pragma once
// Test kit: a receiver of clip events that records them, and clips and controllers
// built from JSON text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace animkit {

class EventProbe : public engine::Behaviour {
    ALLEY_COMPONENT(EventProbe, Behaviour)

public:
    std::string label;
    std::vector<std::string> calls;
    // Optional action run on "Hook" events, for changes made from inside an event.
    std::function<void()> onHook;

    void S() { calls.push_back(label + "S"); }
    void A() { calls.push_back(label + "A"); }
    void B() { calls.push_back(label + "B"); }
    void E() { calls.push_back(label + "E"); }
    void Check4Hit() { calls.push_back(label + "Check4Hit"); }
    void Hook() {
        calls.push_back(label + "Hook");
        if (onHook) onHook();
    }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeString(const std::string& v) { calls.push_back("string " + v); }
    void TakeBool(bool v) { calls.push_back(std::string("bool ") + (v ? "true" : "false")); }
};

// A clip parsed from text and stored as the asset "test/<name>.clip".
std::shared_ptr<engine::AnimClip> PutClip(const std::string& name, const std::string& json);
std::shared_ptr<engine::AnimController> MakeController(const std::string& json);

// A world with the animation types registered; Make puts an animator and an event probe
// on a new object.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override;
    engine::Animator& Make(std::shared_ptr<engine::AnimController> controller, const std::string& name = "model");
    EventProbe& ProbeOf(engine::Animator& a) { return *a.gameObject().GetComponent<EventProbe>(); }
    // Steps frames of the given real length.
    void Run(int frames, double seconds = 0.02);

    engine::World world;
};

}  // namespace animkit
