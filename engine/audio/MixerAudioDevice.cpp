/*
 * Plays voices through SDL_mixer, pairing its numbered channels with the entries of channels_ at
 * the same index. Play fetches the clip's converted chunk, takes a channel in the group's range,
 * applies volume and pan, then starts it. Later calls find the channel by voice number, so a voice
 * whose channel was taken over is simply not found. A voice that ends by itself leaves its number
 * behind until the channel is reused, so SDL_mixer is asked whether it still sounds.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixLaw.h"

namespace engine {
namespace {
constexpr int kOutputRate = 44100;
// About 23 ms at 44.1 kHz: short enough that a hit sounds with its blow.
constexpr int kBufferFrames = 1024;
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        if (error) *error = Mix_GetError();
        // Undoes the init above, as no device exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // Reads back the format actually opened; ChunkFor converts to this one, not to the one
    // requested.
    Mix_QuerySpec(&device->rate_, &device->format_, &device->outputChannels_);
    Mix_AllocateChannels(kChannels);
    device->channels_.resize(kChannels);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Halting comes first because playing channels read the chunks, and the chunks read the pcm
    // buffers that clear() releases.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second.chunk;

    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate(), format_,
                                                 static_cast<Uint8>(outputChannels_), rate_);
    if (!stream) return nullptr;
    Chunk c;
    c.clip = clip;
    // The samples are mono floats: one second at 44100 Hz is 176400 bytes.
    const int inBytes = static_cast<int>(clip->sampleCount() * sizeof(float));
    SDL_AudioStreamPut(stream, clip->samples().data(), inBytes);
    // Without the flush the converter may hold back the last samples while it waits for more
    // input.
    SDL_AudioStreamFlush(stream);
    c.pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, c.pcm.data(), static_cast<int>(c.pcm.size()));
    SDL_FreeAudioStream(stream);
    if (got <= 0) return nullptr;
    c.pcm.resize(static_cast<size_t>(got));
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    // The chunk points into pcm without owning it. Moving the vector keeps its buffer in place, so
    // the pointer stays valid, but pcm must not be resized from here on.
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
    // Idle channels carry kNoVoice, so searching for it would match one of them.
    if (voice == kNoVoice) return -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (channels_[i].voice == voice) return i;
    }
    return -1;
}

// A free channel of the group, or else the one that has played longest. Voice numbers
// rise with every play, so the smallest is the oldest even within one millisecond.
int MixerAudioDevice::TakeChannel(AudioGroup group) {
    const bool music = group == AudioGroup::Music;
    const int first = music ? 0 : kMusicChannels;
    const int end = music ? kMusicChannels : kChannels;
    int oldest = -1;
    for (int i = first; i < end; ++i) {
        if (Mix_Playing(i) == 0) return i;
        if (oldest < 0 || channels_[i].voice < channels_[oldest].voice) oldest = i;
    }
    Mix_HaltChannel(oldest);
    return oldest;
}

void MixerAudioDevice::ApplyMix(int channel) {
    const Channel& c = channels_[channel];
    const float gain = VoiceGain(c.volume, GroupGain(c.group));
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    const SideGains sides = BalanceGains(c.pan);
    // A pan of 0.5 gives side gains of 0.5 and 1, sent as 128 and 255.
    const auto side = [](float v) { return static_cast<Uint8>(std::lround(255.0f * v)); };
    Mix_SetPanning(channel, side(sides.left), side(sides.right));
}

VoiceId MixerAudioDevice::Play(const VoiceRequest& request, double now) {
    if (!request.clip || request.clip->sampleCount() == 0) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(request.clip);
    if (!chunk) return kNoVoice;
    const int channel = TakeChannel(request.group);
    if (channel < 0) return kNoVoice;
    Channel& c = channels_[channel];
    c.voice = nextVoice_++;
    c.group = request.group;
    c.volume = request.volume;
    c.pan = request.pan;
    // Set before the start so that the first buffer already has the right level, and after
    // TakeChannel, because halting a channel drops its panning.
    ApplyMix(channel);
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        c.voice = kNoVoice;
        return kNoVoice;
    }
    return c.voice;
}

void MixerAudioDevice::Stop(VoiceId voice, double now) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel].voice = kNoVoice;
}

void MixerAudioDevice::StopAll(double now) {
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) c.voice = kNoVoice;
}

bool MixerAudioDevice::IsPlaying(VoiceId voice, double now) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::SetVoiceMix(VoiceId voice, float volume, float pan) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[channel].volume = volume;
    channels_[channel].pan = pan;
    ApplyMix(channel);
}

void MixerAudioDevice::OnGroupVolumesChanged() {
    // The stored volumes leave out the group's level, so applying them again picks up the new one.
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (channels_[i].voice != kNoVoice) ApplyMix(i);
    }
}

}  // namespace engine
