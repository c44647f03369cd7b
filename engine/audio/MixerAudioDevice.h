#pragma once
// The SDL2_mixer device: each clip becomes a mixer chunk in the output format (made once,
// on its first play), each voice takes a mixer channel. The first channels are kept for
// music, so a burst of short effects never steals the music's channel.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 4;

    // Opens the audio output; null (and the reason in *error) when SDL audio cannot open.
    static std::unique_ptr<MixerAudioDevice> Open(std::string* error);
    ~MixerAudioDevice() override;

    VoiceId Play(const VoiceRequest& request, double now) override;
    void Stop(VoiceId voice, double now) override;
    void StopAll(double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void SetVoiceMix(VoiceId voice, float volume, float pan) override;
    const char* kind() const override { return "mixer"; }

    int outputRate() const { return rate_; }
    int outputChannels() const { return outputChannels_; }

protected:
    void OnGroupVolumesChanged() override;

private:
    struct Channel {
        VoiceId voice = kNoVoice;
        AudioGroup group = AudioGroup::Sfx;
        float volume = 1.0f;
        float pan = 0.0f;
    };
    struct Chunk {
        AudioClipPtr clip;
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioDevice() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(VoiceId voice) const;
    int TakeChannel(AudioGroup group);
    void ApplyMix(int channel);

    int rate_ = 0;
    unsigned short format_ = 0;
    int outputChannels_ = 0;
    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
