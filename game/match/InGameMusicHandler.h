#pragma once
// Starts the level's fight music on its own audio source when enabled; the source's loop
// and volume settings apply.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class InGameMusicHandler : public engine::Behaviour {
    ALLEY_COMPONENT(InGameMusicHandler, Behaviour)

public:
    // The street fight's music (game mode 1).
    engine::AudioClipPtr FightingBgMusic;

    void OnEnable() override;
};
