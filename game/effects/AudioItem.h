#pragma once
// One named sound of the library; several items may share a name.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

struct AudioItem {
    ALLEY_RECORD(AudioItem)

    std::string name;
    float volume = 1.0f;  // kept with the item; playback uses the library's volumes
    float MinTimeBetweenCall = 0.0f;
    bool loop = false;
    std::vector<engine::AudioClipPtr> clip;  // one is picked at random per play
    float lastTimePlayed = 0.0f;             // scaled time of the last positional play
};
