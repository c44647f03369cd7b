#pragma once
// The HUD as the enemies, their wave system and the level clock see it: the stick's ring
// they free after a grab, the play buttons they bring back, and the play time display.
// The level's HUD component derives from it.
#include "engine/core/GameObject.h"
#include "game/progression/StoreHud.h"

class LevelHud : public StoreHud {
    ALLEY_COMPONENT(LevelHud, StoreHud)

public:
    // The ring carrying the stick component, or null.
    virtual engine::GameObject* StickRing() const = 0;
    virtual void Make_Ui_Buttons_True() = 0;
    // Seconds of play so far.
    virtual void ShowPlayTime(float seconds) = 0;
};
