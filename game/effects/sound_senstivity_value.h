#pragma once
// The sound volume slider: "sound_value" and GameManager1.sound_volume.
#include "game/effects/VolumeSlider.h"

class sound_senstivity_value : public VolumeSlider {
    ALLEY_COMPONENT(sound_senstivity_value, VolumeSlider)

protected:
    const char* Key() const override { return "sound_value"; }
    float& Volume() const override;
};
