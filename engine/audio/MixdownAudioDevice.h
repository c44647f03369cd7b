#pragma once
// The headless device that also mixes: it keeps the null device's play record and, on the
// runtime's clock, adds every voice into a stereo mix with the mixer's channels, gains and
// pan law, so `--audio-out` writes what a player of the same run would have heard.
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"

namespace engine {

class MixdownAudioDevice : public NullAudioDevice {
public:
    static constexpr int kRate = 44100;

    MixdownAudioDevice();

    VoiceId Play(const VoiceRequest& request, double now) override;
    void Stop(VoiceId voice, double now) override;
    void StopAll(double now) override;
    void SetVoiceMix(VoiceId voice, float volume, float pan) override;
    const char* kind() const override { return "mixdown"; }

    // Mixes every sounding voice up to `now` (seconds on the device clock).
    void MixUntil(double now);
    // Interleaved left/right samples mixed so far.
    const std::vector<float>& mix() const { return mix_; }
    double mixedSeconds() const { return static_cast<double>(mix_.size() / 2) / kRate; }
    bool WriteWav(const std::string& path) const;

private:
    struct Channel {
        VoiceId voice = kNoVoice;
        AudioClipPtr clip;
        AudioGroup group = AudioGroup::Sfx;
        float volume = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        // Where in the clip the next output sample reads, in clip samples.
        double position = 0.0;
    };

    Channel* ChannelOf(VoiceId voice);
    Channel& TakeChannel(AudioGroup group);

    std::vector<Channel> channels_;
    std::vector<float> mix_;
};

}  // namespace engine
