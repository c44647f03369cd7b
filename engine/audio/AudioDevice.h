#pragma once
// Where voices are played: the SDL mixer in the window, the null device headless. A voice
// is one playing of one clip; the caller works out its volume and pan (source volume,
// one-shot scale, distance) and the device adds the group volumes. Times are the
// runtime's unscaled seconds, passed in so a manual clock drives the null device.
#include <array>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace engine {

using VoiceId = uint64_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceRequest {
    AudioClipPtr clip;
    float volume = 1.0f;
    // -1 is full left, 1 full right.
    float pan = 0.0f;
    float spatialBlend = 0.0f;
    bool loop = false;
    AudioGroup group = AudioGroup::Sfx;
    // Who asked: the source's object name, for the play record.
    std::string source;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts a voice; kNoVoice when there is no clip or it is empty.
    virtual VoiceId Play(const VoiceRequest& request, double now) = 0;
    virtual void Stop(VoiceId voice, double now) = 0;
    virtual void StopAll(double now) = 0;
    // False once the voice was stopped, its clip ran out, or the device dropped it.
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;
    // A playing voice's new volume and pan (its source moved or changed volume).
    virtual void SetVoiceMix(VoiceId voice, float volume, float pan) = 0;
    // "null" or "mixer".
    virtual const char* kind() const = 0;

    float GroupVolume(AudioGroup group) const { return groupVolume_[static_cast<size_t>(group)]; }
    // Clamped to [0, 1]; voices already playing follow at once.
    void SetGroupVolume(AudioGroup group, float volume);
    // What a voice in this group is multiplied by: the master volume, times the group's.
    float GroupGain(AudioGroup group) const;

protected:
    virtual void OnGroupVolumesChanged() {}

private:
    std::array<float, 3> groupVolume_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
