#pragma once
// Short effects shown again and again (the flash or puff of each throw and shot), kept for
// the next time instead of destroyed: one that has lived its time is switched off, and
// showing it again moves it, switches it on (its particles play anew) and starts its time.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class EffectPool {
public:
    static engine::GameObject& Show(const engine::GameObject& original, const glm::vec3& position);
    static bool Owns(const engine::GameObject& effect);
    // Switches off an effect this pool showed and keeps it; false for anything else.
    static bool Return(engine::GameObject& effect);
};
