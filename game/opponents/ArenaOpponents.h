#pragma once
// The opponent kinds one level entry of an arena sends through its gates, and the last
// opponents it may end with (none keeps the wave system's bosses).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct ArenaOpponents {
    ALLEY_RECORD(ArenaOpponents)

    std::vector<engine::Ref<engine::GameObject>> Kinds;
    std::vector<engine::Ref<engine::GameObject>> Bosses;
};
