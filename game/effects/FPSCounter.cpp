/*
 * Counts frames over an interval of real time and writes the rounded average to a text label.
 * Start removes the whole object unless the settings ask for the counter.
 */
#include "game/effects/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/progression/GameSettings.h"

ALLEY_TYPE(FPSCounter)
void FPSCounter::Describe(engine::Schema<FPSCounter>& s) { s.field("updateInterval", &FPSCounter::updateInterval, engine::NumberRange::Above(0)); }

void FPSCounter::Start() {
    const GameSettings* settings = GameSettings::Load();
    // Missing settings count as switched off.
    if (settings == nullptr || !settings->showFPSCounter) {
        engine::Destroy(gameObject());
        return;
    }
    label_ = gameObject().GetComponentInChildren<engine::Text>(true);
    if (!label_) engine::Log::Warning("FPSCounter: '" + gameObject().name + "' has no Text to show the frame rate on");
}

void FPSCounter::Update() {
    ++frames_;
    // Real time, so slow motion and pauses do not change the reading.
    elapsed_ += engine::Time::unscaledDeltaTime();
    // The second test prevents a division by zero when no time has passed.
    if (elapsed_ < updateInterval || elapsed_ <= 0.0f) return;
    // 31 frames in 0.52 seconds give 59.6, shown as 60. Dividing by the time really elapsed, not
    // by updateInterval, keeps the overshoot from skewing the reading.
    const int reading = static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_));
    frames_ = 0;
    elapsed_ = 0.0f;
    framesPerSecond_ = reading;
    if (label_) label_->text = std::to_string(reading) + " FPS";
}
