/*
 * Checks a slider built from scene JSON, as a game would load one: its value range, its change
 * events, the layout of fill and handle, and pointer input. BuildTrack makes the object tree and
 * hands back pointers into it, and each test adds its own slider fields. The track spans x 760 to
 * 1160, so a pointer at x stands for (x - 760) / 400 of the range, and the numbers in the tests
 * follow from that.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Slider.h"

using engine::Slider;
using uitest::CallProbe;

namespace {

using Sliders = uitest::UiFixture;
using Calls = std::vector<std::string>;

// A 400-unit track centred at (960, 540) with a background, a fill and a handle, as scene files build one.
struct Track {
    // These pointers do not own anything; the objects belong to the world passed to BuildTrack and
    // must not be used after it is gone.
    engine::GameObject* root;
    Slider* slider;
    engine::RectTransform* fill;
    engine::RectTransform* handle;
    CallProbe* receiver;
};

// Splices sliderFields into the slider's "fields" object, so it has to be a list of JSON members
// without braces and without a trailing comma. The slider names its fill and handle by ids that
// appear only further down the document, so such forward references must resolve as well.
Track BuildTrack(engine::World& world, const std::string& sliderFields) {
    const std::string doc = R"({
      "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"id": "audio", "name": "Audio", "components": [{"type": "CallProbe"}]},
        {"name": "Volume", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [400, 40], "anchoredPosition": [0, 0]}},
            {"type": "Image"},
            {"type": "Slider", "fields": {"fillRect": "#fill/RectTransform", "handleRect": "#handle/RectTransform", )" +
                            sliderFields + R"(}}],
         "children": [
            {"name": "Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
             "children": [
                {"id": "fill", "name": "Fill", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "Image"}]},
                {"id": "handle", "name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [20, 0]}}, {"type": "Image"}]}]}]}]})";
    engine::GameObject& root = engine::SceneLoader::BuildObject(world, engine::Json::parse(doc), "track.json");
    engine::GameObject& volume = root.transform().Find("Volume")->gameObject();
    engine::Transform& area = *volume.transform().Find("Area");
    return {&root, volume.GetComponent<Slider>(), area.Find("Fill")->gameObject().GetComponent<engine::RectTransform>(),
            area.Find("Handle")->gameObject().GetComponent<engine::RectTransform>(),
            root.transform().Find("Audio")->gameObject().GetComponent<CallProbe>()};
}

TEST_F(Sliders, ValuesStayInRangeAndChangesNotifyWithTheValue) {
    const Track t = BuildTrack(world, R"("value": 0.5, "onValueChanged": [{"target": "#audio", "method": "Volume"},
                                                                          {"target": "#audio", "method": "Ping"}])");
    EXPECT_TRUE(t.receiver->calls.empty()) << "loading sets the value without notifying";
    EXPECT_FLOAT_EQ(t.slider->value(), 0.5f);
    // Starts outside the slider's range, so a listener that is never called cannot look like one
    // that heard a valid value.
    float heard = -1.0f;
    t.slider->onValueChanged.AddListener(this, [&](float v) { heard = v; });
    t.slider->SetValue(2.0f);
    EXPECT_EQ(t.slider->value(), 1.0f);
    EXPECT_EQ(heard, 1.0f);
    // Listeners from the scene are called in the order they are listed. Volume receives the new
    // value, already limited to 1 rather than the 2 asked for, while Ping takes no argument.
    EXPECT_EQ(t.receiver->calls, (Calls{"Volume 1.000000", "Ping"}));
    t.slider->SetValue(1.0f);
    EXPECT_EQ(t.receiver->calls.size(), 2u) << "no change, no call";
    t.slider->minValue = 0.0f;
    t.slider->maxValue = 10.0f;
    t.slider->wholeNumbers = true;
    // Whole numbers round 3.4 to 3, and the normalized value follows the rounded one: 3 / 10 =
    // 0.3.
    t.slider->SetValue(3.4f);
    EXPECT_EQ(t.slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(t.slider->normalizedValue(), 0.3f);
}

TEST_F(Sliders, TheFillAndHandleFollowTheValue) {
    const Track t = BuildTrack(world, R"("value": 0.25)");
    EXPECT_FLOAT_EQ(t.fill->anchorMax().x, 0.25f);
    // The fill works through its anchors: its right anchor sits at the value, and a quarter of 400
    // is 100 units. The handle is centred on the same spot.
    EXPECT_FLOAT_EQ(t.fill->worldRect().size.x, 100.0f);
    EXPECT_FLOAT_EQ(t.handle->worldRect().center().x, 760.0f + 100.0f);
    t.slider->direction = engine::SliderDirection::RightToLeft;
    t.slider->SetValue(0.75f);
    // Filling from the right, 300 units end at 1160 and so begin at 860.
    EXPECT_FLOAT_EQ(t.fill->worldRect().position.x, 760.0f + 100.0f);
    EXPECT_FLOAT_EQ(t.fill->worldRect().size.x, 300.0f);
}

TEST_F(Sliders, PressingAndDraggingSetTheValueFromThePointer) {
    const Track t = BuildTrack(world, R"("value": 0)");
    // The press is away from the handle, which sits at 760 for a value of 0. Pressing the track
    // makes the value jump: (860 - 760) / 400 = 0.25.
    engine::EventSystem::Process({{0, engine::PointerEventKind::Down, {860, 540}}});
    EXPECT_FLOAT_EQ(t.slider->value(), 0.25f);
    engine::EventSystem::Process({{0, engine::PointerEventKind::Move, {862, 540}}});
    // A move of 2 pixels already counts, 102 / 400 = 0.255, although the event system holds back
    // moves of 5 pixels for other drag handlers.
    EXPECT_FLOAT_EQ(t.slider->value(), 0.255f) << "sliders drag from the first movement";
    // The pointer is now off the track in both directions, but the press is still held by the
    // slider. The raw result, 740 / 400 = 1.85, is limited to 1.
    engine::EventSystem::Process({{0, engine::PointerEventKind::Move, {1500, 900}}});
    EXPECT_FLOAT_EQ(t.slider->value(), 1.0f) << "dragging past the end stops at the end";
    engine::EventSystem::Process({{0, engine::PointerEventKind::Up, {1500, 900}}});
    // Set only after the release, so the next press is a fresh one. Were it accepted, the value
    // would drop to 0.25.
    t.slider->interactable = false;
    engine::EventSystem::Process({{0, engine::PointerEventKind::Down, {860, 540}}});
    EXPECT_FLOAT_EQ(t.slider->value(), 1.0f);
}

}  // namespace
