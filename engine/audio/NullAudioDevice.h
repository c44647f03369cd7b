#pragma once
// The headless device: plays nothing, but keeps every voice's state on the runtime's clock
// and a record of what played, so tests and the scene runner can ask.
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct PlayRecord {
    VoiceId voice = kNoVoice;
    std::string clip;
    std::string source;
    double startTime = 0.0;
    // When the clip runs out (never, for a loop).
    double endTime = 0.0;
    // When Stop ended it early; negative while not stopped.
    double stopTime = -1.0;
    // The voice's volume and pan as last set, before group volumes.
    float volume = 1.0f;
    float pan = 0.0f;
    float spatialBlend = 0.0f;
    bool loop = false;
    AudioGroup group = AudioGroup::Sfx;
};

class NullAudioDevice : public AudioDevice {
public:
    NullAudioDevice();
    VoiceId Play(const VoiceRequest& request, double now) override;
    void Stop(VoiceId voice, double now) override;
    void StopAll(double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void SetVoiceMix(VoiceId voice, float volume, float pan) override;
    const char* kind() const override { return "null"; }

    // Plays in start order; the oldest finished ones go when the record grows very long.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // The record of a voice, or null if it has left the record.
    const PlayRecord* Find(VoiceId voice) const;
    // The latest play of a clip, or null.
    const PlayRecord* LastPlayOf(std::string_view clip) const;
    // How many times a clip was started.
    int CountPlays(std::string_view clip) const;
    // Voices still playing at `now`.
    std::vector<const PlayRecord*> Playing(double now) const;
    // Forgets what has finished; voices still playing stay, so their state still answers.
    void ClearRecord(double now);

private:
    PlayRecord* FindMutable(VoiceId voice);
    void Trim(double now);

    // Its room is taken once for the longest record, so a sound played in steady play
    // allocates nothing (clip and object names are short enough to sit in their strings).
    std::vector<PlayRecord> plays_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
