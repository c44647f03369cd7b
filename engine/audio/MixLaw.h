#pragma once
// How a voice's volume and pan become the gains of the two output sides. The mixer device
// and the mixdown of a headless run both use it, so a recording sounds as the window does.
#include <algorithm>

namespace engine {

struct SideGains {
    float left = 1.0f;
    float right = 1.0f;
};

// The voice's level: its own volume times its group's, never past full.
inline float VoiceGain(float volume, float groupGain) { return std::clamp(volume * groupGain, 0.0f, 1.0f); }

// Balance law: the centre stays at full level, the far side fades as the pan moves.
inline SideGains BalanceGains(float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

}  // namespace engine
