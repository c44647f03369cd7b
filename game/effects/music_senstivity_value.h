#pragma once
// The music volume slider: "music_value" and GameManager1.music_volume.
#include "game/effects/VolumeSlider.h"

class music_senstivity_value : public VolumeSlider {
    ALLEY_COMPONENT(music_senstivity_value, VolumeSlider)

protected:
    const char* Key() const override { return "music_value"; }
    float& Volume() const override;
};
