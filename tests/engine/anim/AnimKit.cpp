/*
 * Builds what the animation tests run on: clips and controllers parsed from JSON text, and objects
 * carrying an event probe and an animator. PutClip stores a clip as an asset, and a controller's
 * text names it by that path after an @, so the tests put their clips before making controllers.
 * Make then joins a controller and a probe on a new object, and Run steps the world that holds it.
 */
#include "AnimKit.h"

#include "engine/anim/AnimClipParser.h"
#include "engine/anim/AnimControllerParser.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/Log.h"

ALLEY_TYPE(animkit::EventProbe)
void animkit::EventProbe::Describe(engine::Schema<EventProbe>& s) {
    // Clip events name their receiver by these strings, so a new probe method needs an entry here
    // as well.
    s.method("S", &EventProbe::S)
        .method("A", &EventProbe::A)
        .method("B", &EventProbe::B)
        .method("E", &EventProbe::E)
        .method("Check4Hit", &EventProbe::Check4Hit)
        .method("Hook", &EventProbe::Hook)
        .method("TakeInt", &EventProbe::TakeInt)
        .method("TakeFloat", &EventProbe::TakeFloat)
        .method("TakeString", &EventProbe::TakeString)
        .method("TakeBool", &EventProbe::TakeBool);
}

namespace animkit {

std::shared_ptr<engine::AnimClip> PutClip(const std::string& name, const std::string& json) {
    auto clip = engine::AnimClipParser::Parse(engine::Json::parse(json), name + ".clip.json");
    engine::Assets::Put<engine::AnimClip>("test/" + name + ".clip", clip);
    return clip;
}

std::shared_ptr<engine::AnimController> MakeController(const std::string& json) {
    return engine::AnimControllerParser::Parse(engine::Json::parse(json), "test.controller.json");
}

void AnimatorTest::SetUp() {
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
    engine::RegisterAnimTypes();
    EventProbe::StaticType();
}

engine::Animator& AnimatorTest::Make(std::shared_ptr<engine::AnimController> controller, const std::string& name) {
    engine::GameObject& go = world.CreateGameObject(name);
    go.AddComponent<EventProbe>();
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

void AnimatorTest::Run(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) world.Step(seconds);
}

}  // namespace animkit
