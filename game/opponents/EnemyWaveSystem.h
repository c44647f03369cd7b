#pragma once
// The older wave component, kept only to carry the number of enemies allowed to attack
// the player at once; a scene without one allows three.
#include "engine/core/Behaviour.h"

class EnemyWaveSystem : public engine::Behaviour {
    ALLEY_COMPONENT(EnemyWaveSystem, Behaviour)

public:
    int MaxAttackers = 3;
};
