// UI and input costs per frame: the bindings read against a held key and a gamepad-free
// desk, and the event system routing two fingers (a stick drag and a button tap) over a
// HUD-sized canvas of 40 buttons with labels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

// Input is state shared by the whole process, so it is reset before the bindings are loaded and
// again at the end, which keeps the injected key out of later benchmarks. One iteration is one
// frame: BeginFrame, an axis read and a button read.
void BM_InputFrameWithBindings(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Input::Reset();
    engine::Input::UseBindings(engine::InputBindings::Load(engine::Content::Path("config/bindings.json")));
    engine::Input::InjectKey("D", true);
    engine::Input::BeginFrame();
    float sink = 0.0f;
    for (auto _ : state) {
        engine::Input::BeginFrame();
        sink += engine::Input::GetAxis("Horizontal") + (engine::Input::GetButton("Defend") ? 1.0f : 0.0f);
    }
    // Using the sum after the loop keeps the compiler from dropping the reads.
    benchmark::DoNotOptimize(sink);
    engine::Input::Reset();
}
BENCHMARK(BM_InputFrameWithBindings);

void BM_RouteTwoFingersOverHud(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::RegisterUiTypes();
    engine::Screen::SetSize(1280, 720);
    // The event system is static too; resetting it on both sides keeps finger state from passing
    // between runs.
    engine::EventSystem::Reset();
    engine::World world;
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& b = world.CreateGameObject("Button" + std::to_string(i), &canvas.transform());
        auto& r = b.AddComponent<engine::RectTransform>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetSizeDelta({120, 120});
        // Thirteen buttons to a row, 140 apart: button 14 is column 1, row 1, at (240, 240). Both
        // anchors sit on one corner, so the size delta is the button's full size.
        r.SetAnchoredPosition({100.0f + 140.0f * (i % 13), 100.0f + 140.0f * (i / 13)});
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>();
        engine::GameObject& label = world.CreateGameObject("Label", &b.transform());
        label.AddComponent<engine::RectTransform>();
        // The label lies over its button, so it is taken out of the hit test and a finger reaches
        // the button's own image.
        label.AddComponent<engine::Text>().raycastTarget = false;
    }
    // Finger 0 goes down, drags from (70, 70) to (95, 80) and lifts; finger 1 goes down and lifts
    // on one spot, a tap. Both are up again after frameC, so the sequence can repeat in every
    // iteration.
    const std::vector<engine::PointerEvent> frameA = {{0, engine::PointerEventKind::Down, {70, 70}},
                                                      {1, engine::PointerEventKind::Down, {900, 160}}};
    const std::vector<engine::PointerEvent> frameB = {{0, engine::PointerEventKind::Move, {95, 80}},
                                                      {1, engine::PointerEventKind::Up, {900, 160}}};
    const std::vector<engine::PointerEvent> frameC = {{0, engine::PointerEventKind::Up, {95, 80}}};
    for (auto _ : state) {
        // The canvases are updated once per iteration while events are processed three times, so
        // the reported time is for the whole gesture and not for one frame.
        engine::Canvas::UpdateAll();
        engine::EventSystem::Process(frameA);
        engine::EventSystem::Process(frameB);
        engine::EventSystem::Process(frameC);
    }
    state.SetLabel("3 frames, 5 pointer events, 80 graphics");
    engine::EventSystem::Reset();
}
BENCHMARK(BM_RouteTwoFingersOverHud);

}  // namespace
