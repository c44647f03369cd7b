/*
 * Renders voices in software into one growing stereo buffer while the base class keeps the play
 * record. Play, Stop and StopAll first mix up to the given time and then change the channels, so a
 * stretch of output uses the voices that sounded during it. The length of mix_ is itself the
 * clock: mixing resumes at the first frame not yet there, and an earlier time adds nothing.
 */
#include "engine/audio/MixdownAudioDevice.h"

#include <cmath>

#include "engine/audio/MixLaw.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/WavFile.h"

namespace engine {

MixdownAudioDevice::MixdownAudioDevice() : channels_(MixerAudioDevice::kChannels) {}

VoiceId MixdownAudioDevice::Play(const VoiceRequest& request, double now) {
    MixUntil(now);
    const VoiceId voice = NullAudioDevice::Play(request, now);
    // The base class refuses a null or empty clip, so a channel in use has at least one sample to
    // read and the wrap in MixUntil has a length above zero.
    if (voice == kNoVoice) return voice;
    Channel& c = TakeChannel(request.group);
    c = Channel{voice, request.clip, request.group, request.volume, request.pan, request.loop, 0.0};
    return voice;
}

void MixdownAudioDevice::Stop(VoiceId voice, double now) {
    MixUntil(now);
    NullAudioDevice::Stop(voice, now);
    if (Channel* c = ChannelOf(voice)) *c = Channel{};
}

void MixdownAudioDevice::StopAll(double now) {
    MixUntil(now);
    NullAudioDevice::StopAll(now);
    for (Channel& c : channels_) c = Channel{};
}

void MixdownAudioDevice::SetVoiceMix(VoiceId voice, float volume, float pan) {
    // No time is given, so the new volume and pan hold from the first frame not yet mixed.
    NullAudioDevice::SetVoiceMix(voice, volume, pan);
    if (Channel* c = ChannelOf(voice)) {
        c->volume = volume;
        c->pan = pan;
    }
}

MixdownAudioDevice::Channel* MixdownAudioDevice::ChannelOf(VoiceId voice) {
    if (voice == kNoVoice) return nullptr;
    for (Channel& c : channels_) {
        if (c.voice == voice) return &c;
    }
    return nullptr;
}

// As the mixer does: music has its own few channels, and a full group gives up its oldest.
MixdownAudioDevice::Channel& MixdownAudioDevice::TakeChannel(AudioGroup group) {
    const bool music = group == AudioGroup::Music;
    const size_t first = music ? 0 : MixerAudioDevice::kMusicChannels;
    const size_t end = music ? MixerAudioDevice::kMusicChannels : MixerAudioDevice::kChannels;
    size_t oldest = first;
    for (size_t i = first; i < end; ++i) {
        if (channels_[i].voice == kNoVoice) return channels_[i];
        if (channels_[i].voice < channels_[oldest].voice) oldest = i;
    }
    return channels_[oldest];
}

void MixdownAudioDevice::MixUntil(double now) {
    // Counts whole frames: 0.5 s gives 22050.
    const size_t target = static_cast<size_t>(std::max(0.0, std::floor(now * kRate)));
    const size_t from = mix_.size() / 2;
    if (target <= from) return;
    mix_.resize(target * 2, 0.0f);
    for (Channel& c : channels_) {
        if (c.voice == kNoVoice) continue;
        const std::vector<float>& samples = c.clip->samples();
        const double length = static_cast<double>(samples.size());
        // A 22050 Hz clip steps by 0.5, so each of its samples is read twice.
        const double step = static_cast<double>(c.clip->sampleRate()) / kRate;
        const float gain = VoiceGain(c.volume, GroupGain(c.group));
        const SideGains sides = BalanceGains(c.pan);
        for (size_t i = from; i < target; ++i) {
            if (c.position >= length) {
                if (!c.loop) break;
                // Keeps the fraction past the end: position 100.5 in a 100-sample loop resumes at
                // 0.5.
                c.position = std::fmod(c.position, length);
            }
            const float s = samples[static_cast<size_t>(c.position)] * gain;
            mix_[2 * i] += s * sides.left;
            mix_[2 * i + 1] += s * sides.right;
            c.position += step;
        }
        if (!c.loop && c.position >= length) c = Channel{};
    }
}

bool MixdownAudioDevice::WriteWav(const std::string& path) const { return WavFile::WriteStereo(mix_, kRate, path); }

}  // namespace engine
