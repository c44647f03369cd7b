/*
 * Runs a background scene load behind a progress panel. Enabling the panel hides objs;
 * start_loading then starts the Load coroutine, which reports progress frame by frame, holds the
 * finished load back for a number of frames and then lets the new scene activate. If the scene
 * does not exist, GiveUp undoes the hiding and closes the panel. The panel is to be enabled before
 * start_loading is sent, so that hidden_ is filled by the time GiveUp may need it.
 */
#include "game/progression/loading_text.h"

#include <algorithm>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace {
// Where a background load stops while its activation is held back.
constexpr float kHeldProgress = 0.9f;
// Frames of "99%" before the first switch, so a fast load still shows the screen.
constexpr int kHoldFrames = 15;
constexpr float kHeldFill = 0.98f;
}  // namespace

ALLEY_TYPE(loading_text)
void loading_text::Describe(engine::Schema<loading_text>& s) {
    s.field("objs", &loading_text::objs);
    s.field("percentage_loaded", &loading_text::percentage_loaded);
    s.field("loading_bar", &loading_text::loading_bar);
    s.field("loading_bar_bg", &loading_text::loading_bar_bg);
    s.field("loaded", &loading_text::loaded);
    s.field("counter", &loading_text::counter, engine::NumberRange::AtLeast(0));
    s.method("start_loading", &loading_text::start_loading);
    s.method("start_loading_loaded", &loading_text::start_loading_loaded);
}

void loading_text::OnEnable() {
    loaded = false;
    hidden_.clear();
    for (const engine::Ref<engine::GameObject>& object : objs) {
        if (!object) continue;
        // Only objects that were showing are remembered, so GiveUp does not reveal ones that were
        // already hidden.
        if (object->activeSelf()) hidden_.push_back(object);
        object->SetActive(false);
    }
}

void loading_text::start_loading(const std::string& scene_name) {
    engine::StartCoroutine(*this, Load(scene_name), "Load");
}

void loading_text::start_loading_loaded() {
    start_loading(engine::World::Current().scenes().activeSceneName());
}

// Takes the name by value because the coroutine runs on after the caller's string may be gone.
engine::Routine loading_text::Load(std::string scene) {
    co_await engine::NextFrame{};
    if (!engine::Content::Exists(engine::SceneManager::ScenePath(scene))) {
        engine::Log::Warning("loading_text: no scene '" + scene + "' to load; staying on this one");
        GiveUp();
        co_return;
    }
    // A screen kept open between loads would otherwise never let the next one activate.
    loaded = false;
    const std::shared_ptr<engine::AsyncOperation> op = engine::World::Current().scenes().LoadSceneAsync(scene);
    op->allowSceneActivation = false;
    while (!op->isDone && !loaded) {
        const float p = op->progress;
        if (p != kHeldProgress) {
            // Rescaled so that the held point reads as full: a progress of 0.45 gives 50%, while
            // the bar gets the raw 0.45.
            const int percent = static_cast<int>(std::clamp(p / kHeldProgress, 0.0f, 1.0f) * 100.0f);
            ShowProgress(p, std::to_string(percent) + "%");
        } else if (counter >= kHoldFrames) {
            // Ends the loop after this pass. Activation is allowed only here, once counter has
            // reached 15 on earlier frames.
            loaded = true;
            ShowProgress(1.0f, {});
            op->allowSceneActivation = true;
        } else {
            ShowProgress(kHeldFill, "99%");
            ++counter;
        }
        co_await engine::NextFrame{};
    }
}

void loading_text::ShowProgress(float fill, const std::string& label) const {
    if (engine::Image* bar = loading_bar.get()) bar->SetFillAmount(fill);
    if (engine::Image* bar = loading_bar_bg.get()) bar->SetFillAmount(fill);
    // An empty label keeps the text already shown, so the last pass fills the bar and leaves the
    // percentage alone.
    if (!label.empty() && percentage_loaded) percentage_loaded->text = label;
}

void loading_text::GiveUp() {
    for (const engine::Ref<engine::GameObject>& object : hidden_) {
        if (object) object->SetActive(true);
    }
    hidden_.clear();
    gameObject().SetActive(false);
}
