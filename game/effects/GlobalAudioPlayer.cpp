/*
 * Static forwarders to the registered AudioPlayer; the overload without a parent passes null to
 * the full one and so shares its checks.
 */
#include "game/effects/GlobalAudioPlayer.h"

void GlobalAudioPlayer::PlaySFX(const std::string& sfxName) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->PlaySFX(sfxName);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, const glm::vec3& position) {
    PlaySFXAtPosition(sfxName, position, nullptr);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, const glm::vec3& position, engine::Transform* parent) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->PlaySFXAtPosition(sfxName, position, parent);
}

// Unlike the effects, an empty name is passed on to the AudioPlayer.
void GlobalAudioPlayer::PlayMusic(const std::string& musicName) {
    if (audioPlayer) audioPlayer->PlayMusic(musicName);
}
