/*
 * Fills a bar by elapsed frame time and calls now_start when the time is up. OnEnable moves the
 * duration into fullTime and reuses timeToLoad as the clock, so Update can divide one by the
 * other.
 */
#include "game/progression/fake_loading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/progression/preloadingscene.h"

ALLEY_TYPE(fake_loading)
void fake_loading::Describe(engine::Schema<fake_loading>& s) {
    s.field("buttonToLoad", &fake_loading::buttonToLoad);
    s.field("timeToLoad", &fake_loading::timeToLoad);
    s.field("fullTime", &fake_loading::fullTime);
    s.field("canRun", &fake_loading::canRun);
    s.field("preloadingscene_script", &fake_loading::preloadingscene_script);
}

void fake_loading::OnEnable() {
    fullTime = timeToLoad;
    timeToLoad = 0.0f;
    if (engine::Image* bar = buttonToLoad.get()) {
        bar->imageType = engine::ImageType::Filled;
        bar->SetFillAmount(0.0f);
    }
    canRun = true;
}

void fake_loading::Update() {
    if (!canRun) return;
    timeToLoad += engine::Time::deltaTime();
    // After 3.5 of 7 seconds the fill is 0.5. A duration of zero counts as full, which avoids
    // dividing by zero.
    const float fill = fullTime > 0.0f ? std::min(timeToLoad / fullTime, 1.0f) : 1.0f;
    if (engine::Image* bar = buttonToLoad.get()) bar->SetFillAmount(fill);
    if (timeToLoad <= fullTime) return;
    // Cleared before the call so that later frames do not start the menu again.
    canRun = false;
    if (preloadingscene* boot = preloadingscene_script.get()) {
        boot->now_start();
    } else {
        engine::Log::Info("fake_loading: no preloadingscene_script to let the menu in");
    }
}
