// Languages at run time.
//
// BM_SwitchLanguage: the shipped main menu with every panel of every menu canvas open; one
// iteration is one tap on a language button (the nine in turn): the manager reloads its
// file and every shown label takes the new text ("labels" counts them). Target: <= 5 ms a
// switch (median).
//
// BM_HudLabels/<language>: every label of the shipped level HUD, in the language's texts,
// laid out and drawn offscreen at the screenshot size. 1 = English, 5 = Arabic,
// 9 = Japanese; target: Arabic and Japanese <= 1.5 x English (medians).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/localisation/LabelText.h"
#include "game/localisation/Langauge_Changer_UI_Text.h"
#include "game/localisation/Language_Changer.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/localisation/WordTable.h"
#include "game/progression/main_menu_1.h"

namespace {

using engine::GameObject;

void StepFrames(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
}

// Every canvas of the menu (the main one and the fighter and weapon screens) with all its
// panels shown at once.
void OpenEveryPanel(engine::World& world) {
    for (const auto& object : world.objects()) {
        if (object->transform().parent() || !object->GetComponent<engine::Canvas>()) continue;
        object->SetActive(true);
        for (engine::Transform* child : object->transform().children()) child->gameObject().SetActive(true);
    }
}

void BM_SwitchLanguage(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    engine::PlayerPrefs::Use(nullptr);
    engine::PlayerPrefs::SetInt("language_selected", 1);
    engine::World world;
    InstallEngineSystems(world, true);
    world.scenes().LoadSceneNow("main_menu");
    StepFrames(world, 3);
    GameObject* canvas = GameObject::Find("MainMenuCanvas");
    main_menu_1* menu = canvas ? canvas->GetComponent<main_menu_1>() : nullptr;
    if (menu == nullptr) {
        state.SkipWithError("no menu");
        return;
    }
    int language = 1;
    for (auto _ : state) {
        state.PauseTiming();
        OpenEveryPanel(world);
        language = language % localisation::kLanguageCount + 1;
        state.ResumeTiming();
        menu->language_selection_panel(language);
    }
    state.counters["labels"] = static_cast<double>(world.FindObjectsOfType<Language_Changer>().size() +
                                                   world.FindObjectsOfType<Langauge_Changer_UI_Text>().size());
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMillisecond)->UseRealTime();

struct HudLabel {
    std::string text;
    glm::vec2 size{0.0f};
    int fontSize = 14;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    engine::HorizontalWrapMode wrap = engine::HorizontalWrapMode::Wrap;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

// The HUD's labels with the texts they show in a language, read from the shipped level.
std::vector<HudLabel> ShippedHudLabels(int language) {
    engine::PlayerPrefs::Use(nullptr);
    engine::PlayerPrefs::SetInt("language_selected", language);
    engine::World world;
    InstallEngineSystems(world, true);
    world.scenes().LoadSceneNow("1");
    StepFrames(world, 2);
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    WordTable* table = WordTable::ForLanguage(language);
    table->save_words(kWordCount);
    std::vector<HudLabel> labels;
    for (const auto& object : world.objects()) {
        const engine::Text* text = object->GetComponent<engine::Text>();
        const engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
        if (!text || !rect || object->isDestroyed()) continue;
        HudLabel label{text->text,          rect->rect().size,        text->fontSize,          text->alignment,
                       text->horizontalOverflow, text->resizeTextForBestFit, text->resizeTextMinSize, text->resizeTextMaxSize};
        if (const auto* word = object->GetComponent<Language_Changer>()) {
            label.text = localisation::ForDisplay(table->Texts[static_cast<size_t>(word->word_text_is)], language);
        } else if (const auto* file = object->GetComponent<Langauge_Changer_UI_Text>(); file && manager) {
            label.text = manager->GetText(file->save_orignal_word ? file->temp : text->text);
        }
        labels.push_back(label);
    }
    return labels;
}

void BM_HudLabels(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    std::string error;
    engine::WindowSettings settings;
    settings.offscreen = true;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create(window->glInfo().es, error) : nullptr;
    std::unique_ptr<engine::UiRenderer> ui = renderer ? engine::UiRenderer::Create(error) : nullptr;
    if (ui == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<HudLabel> shipped = ShippedHudLabels(static_cast<int>(state.range(0)));
    engine::Screen::SetSize(engine::Screenshot::kWidth, engine::Screenshot::kHeight);
    engine::RenderTarget target;
    target.Create(engine::Screenshot::kWidth, engine::Screenshot::kHeight);
    // The labels on one canvas of their own, so drawing them runs no game code.
    engine::World world;
    GameObject& canvas = world.CreateGameObject("HUD");
    canvas.AddComponent<engine::RectTransform>();
    engine::Canvas& c = canvas.AddComponent<engine::Canvas>();
    c.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    c.referenceResolution = {1920, 1080};
    std::vector<engine::Text*> labels;
    for (const HudLabel& l : shipped) {
        GameObject& go = world.CreateGameObject("Label", &canvas.transform());
        go.AddComponent<engine::RectTransform>().SetSizeDelta(l.size);
        engine::Text& text = go.AddComponent<engine::Text>();
        text.text = l.text;
        text.fontSize = l.fontSize;
        text.alignment = l.alignment;
        text.horizontalOverflow = l.wrap;
        text.resizeTextForBestFit = l.bestFit;
        text.resizeTextMinSize = l.minSize;
        text.resizeTextMaxSize = l.maxSize;
        labels.push_back(&text);
    }
    engine::TextLayoutResult out;
    // Glyphs rasterised and pages uploaded before timing.
    for (int i = 0; i < 3; ++i) ui->Draw(target);
    for (auto _ : state) {
        for (const engine::Text* label : labels) label->Layout(out);
        ui->Draw(target);
        glFinish();
    }
    state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_HudLabels)->Arg(1)->Arg(5)->Arg(9)->ArgName("language")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
