#pragma once
// The step a decoration moves by this frame: menus and pause screens run with play frozen
// (time scale 0), so their decorations go by the real clock; street scenery keeps to play.
#include "engine/time/Time.h"

inline float EffectDeltaTime(bool unscaledTime) {
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}
