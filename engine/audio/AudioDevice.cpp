/*
 * Stores group volumes and notifies the concrete device of changes.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) {
    groupVolume_[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    OnGroupVolumesChanged();
}

float AudioDevice::GroupGain(AudioGroup group) const {
    const float master = GroupVolume(AudioGroup::Master);
    // Master is not applied twice: master 0.5 with music 0.4 gives 0.2.
    return group == AudioGroup::Master ? master : master * GroupVolume(group);
}

}  // namespace engine
