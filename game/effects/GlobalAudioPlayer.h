#pragma once
// The class-wide way to play a named sound of the library: fighters, weapons and
// animation events call it without holding the library. Every call does nothing while no
// AudioPlayer is registered; the effects also need a name and a non-zero effect volume.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/effects/AudioPlayer.h"

class GlobalAudioPlayer {
public:
    // The most recently woken library.
    static inline engine::Ref<AudioPlayer> audioPlayer;

    static void PlaySFX(const std::string& sfxName);
    static void PlaySFXAtPosition(const std::string& sfxName, const glm::vec3& position);
    // The sound object is attached to parent (it moves with it).
    static void PlaySFXAtPosition(const std::string& sfxName, const glm::vec3& position, engine::Transform* parent);
    static void PlayMusic(const std::string& musicName);
};
