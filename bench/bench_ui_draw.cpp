// Drawing a fight HUD at the screenshot size, offscreen on this machine's GL: 30 images
// (icons from the sprite atlas, plain panels, filled health and power bars, radial
// cool-downs) and 10 labels over an empty scene. hud:0 is the empty scene alone (the
// clear and read-back floor), hud:1 the HUD as it stands, hud:2 with three labels'
// text changing each frame (score, coins, timer).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/text/ArabicShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace engine;

// Builds the whole HUD in its constructor (10 icons, 8 panels, 8 bars, 4 cool-downs and 10 labels)
// and afterwards changes only text. The objects are created in the World passed in, and labels_
// and canvas_ are plain pointers to them, so the World must outlive the Hud.
class Hud {
public:
    explicit Hud(World& world) : world_(world) {
        canvas_ = &world.CreateGameObject("HUD");
        canvas_->AddComponent<RectTransform>();
        canvas_->AddComponent<Canvas>();
        const char* icons[] = {"punch", "kick", "jump", "defend", "pause", "coin", "medic", "power", "ring", "knob"};
        // Four icons to a row, 130 apart: icon 9 falls in column 1, row 2, at (1530, 320).
        for (int i = 0; i < 10; ++i) {
            Image& icon =
                Element({1400.0f + static_cast<float>(i % 4) * 130.0f, 60.0f + static_cast<float>(i / 4) * 130.0f},
                        {110, 110})
                    .AddComponent<Image>();
            icon.sprite = Assets::Load<UiSprite>(std::string("ui/") + icons[i]);
        }
        for (int i = 0; i < 8; ++i) {
            Image& panel = Element({40.0f + static_cast<float>(i) * 160.0f, 900}, {150, 120}).AddComponent<Image>();
            panel.sprite = Assets::Load<UiSprite>("ui/panel");
            panel.color = {0.1f, 0.15f, 0.25f, 0.8f};
        }
        // Each bar sits 40 below the last in y and is a tenth fuller: bar 0 is at 800 with a fill
        // of 0.2, bar 7 at 520 with 0.9.
        for (int i = 0; i < 8; ++i) {
            Image& bar = Element({40, 800.0f - static_cast<float>(i) * 40.0f}, {500, 28}).AddComponent<Image>();
            bar.imageType = ImageType::Filled;
            bar.fillMethod = FillMethod::Horizontal;
            bar.SetFillAmount(0.2f + 0.1f * static_cast<float>(i));
            bar.color = {0.9f, 0.2f, 0.1f, 1.0f};
        }
        // fillMethod is left at its default here, unlike the bars above. The four fills run from
        // 0.3 to 0.75.
        for (int i = 0; i < 4; ++i) {
            Image& cooldown =
                Element({1400.0f + static_cast<float>(i) * 130.0f, 450}, {110, 110}).AddComponent<Image>();
            cooldown.imageType = ImageType::Filled;
            cooldown.SetFillAmount(0.3f + 0.15f * static_cast<float>(i));
            cooldown.color = {0, 0, 0, 0.5f};
        }
        // The order matters: Tick rewrites entries 0, 1 and 3 by index, and the alignment below
        // singles out entry 6, the Arabic line, which is shaped before it is stored.
        const std::string lines[] = {"SCORE 12500",
                                     "x 340",
                                     "LEVEL 5",
                                     "00:42",
                                     "COMBO x3",
                                     "等级完成",
                                     ArabicShaper::Shape("اكتمال المستوى"),
                                     "Уровень пройден",
                                     "レベル達成",
                                     "Cấp độ hoàn thành"};
        // Two columns 620 apart and five rows 80 apart, so label 9 lands at (680, 240).
        for (int i = 0; i < 10; ++i) {
            Text& label =
                Element({60.0f + static_cast<float>(i % 2) * 620.0f, 560.0f - static_cast<float>(i / 2) * 80.0f},
                        {600, 70})
                    .AddComponent<Text>();
            label.text = lines[i];
            label.fontSize = 44;
            label.alignment = i == 6 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
            labels_.push_back(&label);
        }
    }

    // The offsets keep the score at five digits and the timer at two: frame 1234 gives "SCORE
    // 10234", "00:44" and "x 234". The counter alone varies in length, from one digit to three.
    void Tick(int frame) {
        // Digits only, so the glyphs are rasterised once and the strings stay short.
        labels_[0]->text = "SCORE " + std::to_string(10000 + frame % 1000);
        labels_[3]->text = "00:" + std::to_string(10 + frame % 50);
        labels_[1]->text = "x " + std::to_string(frame % 500);
    }

private:
    // Anchors and pivot are all at (0, 0), so at is the position of the element's own corner,
    // measured from the same corner of the canvas, and size is its exact size.
    GameObject& Element(glm::vec2 at, glm::vec2 size) {
        GameObject& go = world_.CreateGameObject("Element", &canvas_->transform());
        auto& r = go.AddComponent<RectTransform>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(at);
        return go;
    }

    World& world_;
    GameObject* canvas_ = nullptr;
    std::vector<Text*> labels_;
};

// Argument 0 skips the HUD in the timed loop, 1 draws it unchanged, and 2 also rewrites three
// labels before each draw. All three build the HUD and warm it up alike, so their timings differ
// only by what the loop does.
void DrawHud(benchmark::State& state) {
    Log::SetQuiet(true);
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    std::unique_ptr<Window> window = Window::Create(settings, error);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(window->glInfo().es, error) : nullptr;
    // Each step needs the one before it, so a failure anywhere leaves ui null, and the single
    // check below reports the error.
    std::unique_ptr<UiRenderer> ui = renderer ? UiRenderer::Create(error) : nullptr;
    if (ui == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    RegisterUiTypes();
    // The screen is given the size of the render target, so the HUD is laid out for the surface it
    // is drawn on.
    Screen::SetSize(Screenshot::kWidth, Screenshot::kHeight);
    RenderTarget target;
    target.Create(Screenshot::kWidth, Screenshot::kHeight);
    RenderFrame empty;
    empty.light.castShadows = false;
    World world;
    Hud hud(world);
    const bool drawUi = state.range(0) != 0;
    const bool changing = state.range(0) == 2;
    // Sprites painted, glyphs rasterised and pages uploaded before timing.
    for (int i = 0; i < 3; ++i) {
        // With hud:1 the text stays as the last of these calls left it: "SCORE 10002", "x 2" and
        // "00:12".
        hud.Tick(i);
        ui->Draw(target);
    }
    int frame = 0;
    for (auto _ : state) {
        if (changing) hud.Tick(frame++);
        // The scene is rendered first because the HUD goes on top of it in the same target.
        renderer->Render(empty, target);
        if (drawUi) ui->Draw(target);
        glFinish();
    }
    // The warm-up draws went through this same ui even for hud:0, so the counters are set to 0
    // there instead of being read from its stats.
    state.counters["uiDrawCalls"] = drawUi ? ui->stats().drawCalls : 0;
    state.counters["graphics"] = drawUi ? ui->stats().graphics : 0;
    state.counters["vertices"] = drawUi ? ui->stats().vertices : 0;
}
BENCHMARK(DrawHud)->Arg(0)->Arg(1)->Arg(2)->ArgName("hud")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
