#pragma once
// The level start-up as the wave system sees it: the bell of a round, the play panel and
// the stick it hides during the boss showcase, and the fighter it created. The level's
// start-up component derives from it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LevelStarter : public engine::Behaviour {
    ALLEY_COMPONENT(LevelStarter, Behaviour)

public:
    virtual void PlayBellSound() = 0;
    virtual engine::GameObject* IngamePanel() const = 0;
    virtual engine::GameObject* StickObject() const = 0;
    // The created fighter, or null.
    virtual engine::GameObject* Fighter() const = 0;
};
