#pragma once
// The match record as the wave system and the level clock see it: kills, waves done and
// whether the match is over, shared class-wide, and the object carrying the level start-up.
// The record component on the HUD object derives from it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MatchRecord : public engine::Behaviour {
    ALLEY_COMPONENT(MatchRecord, Behaviour)

public:
    static inline bool is_game_ended = false;
    static inline int total_enemies_killed = 0;
    static inline bool waves_completed = false;

    // The object carrying the level start-up, or null.
    virtual engine::GameObject* StarterObject() const = 0;
};
