/*
 * Runs slow motion as one named coroutine, so a new request stops the countdown in progress and
 * the newest call decides when normal speed returns.
 */
#include "game/opponents/CamSlowMotionDelay.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "game/progression/GameSettings.h"

ALLEY_TYPE(CamSlowMotionDelay)
void CamSlowMotionDelay::Describe(engine::Schema<CamSlowMotionDelay>& s) {
    s.field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale, engine::NumberRange::Above(0))
        .method("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay)
        .method("End_Anim", &CamSlowMotionDelay::End_Anim);
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    engine::StopCoroutine(*this, "SlowMotion");
    engine::StartCoroutine(*this, SlowMotionRoutine(duration), "SlowMotion");
}

void CamSlowMotionDelay::End_Anim() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

engine::Routine CamSlowMotionDelay::SlowMotionRoutine(float duration) {
    engine::Time::SetTimeScale(slowMotionTimeScale);
    // Read back from the clock, so the check after the wait compares like with like even if the
    // field is changed meanwhile.
    const float slowScale = engine::Time::timeScale();
    // Counted in real seconds: at a scale of 0.2, one second of game time would take five.
    co_await engine::WaitForSecondsRealtime{duration};
    // A pause or the store may have set its own time scale meanwhile; ending the slow
    // motion must not run the game behind their panel.
    if (engine::Time::timeScale() != slowScale) co_return;
    const GameSettings* settings = GameSettings::Load();
    engine::Time::SetTimeScale(settings ? settings->timeScale : 1.0f);
}
