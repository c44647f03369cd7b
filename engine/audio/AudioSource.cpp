/*
 * Plays clips on the audio device and remembers the voices it started so they can be stopped or
 * remixed. Play and PlayOneShot both go through Start, which works out the mix and sends the
 * request; a voice that was granted is recorded with its scale. LateUpdate then drops finished
 * voices and, for spatial sources, refreshes the mix from the current positions.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"

namespace engine {
namespace {
constexpr size_t kVoicesKept = 4;
}  // namespace

ALLEY_TYPE(AudioSource)
void AudioSource::Describe(Schema<AudioSource>& s) {
    // Volume is bound through its setter, so values set by way of the schema are clamped and reach
    // playing voices too.
    s.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .property("volume", &AudioSource::volume, &AudioSource::SetVolume, NumberRange::Between(0, 1))
        .field("spatialBlend", &AudioSource::spatialBlend, NumberRange::Between(0, 1))
        .field("minDistance", &AudioSource::minDistance, NumberRange::AtLeast(0))
        .field("outputGroup", &AudioSource::outputGroup)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Remix();
}

SpatialMix AudioSource::CurrentMix() const {
    SpatialMix mix;
    const AudioListener* listener = AudioListener::Current();
    // With no listener or a zero blend, the default mix stands and only the source's volume scales
    // it.
    if (listener && spatialBlend > 0.0f) {
        const Transform& ears = listener->transform();
        mix = AudioSpatial::Compute(ears.position(), ears.right(), transform().position(), spatialBlend, minDistance);
    }
    mix.gain *= volume_;
    return mix;
}

VoiceId AudioSource::Start(const AudioClipPtr& what, float scale, bool looping) {
    // Checked before the clip, so a disabled source logs a warning even when it has nothing to
    // play.
    if (!isActiveAndEnabled()) {
        Log::Warning("AUDIO: cannot play a disabled audio source on " + gameObject().name);
        return kNoVoice;
    }
    if (!what) return kNoVoice;
    const SpatialMix mix = CurrentMix();
    VoiceRequest request;
    request.clip = what;
    request.volume = mix.gain * scale;
    request.pan = mix.pan;
    request.spatialBlend = spatialBlend;
    request.loop = looping;
    request.group = outputGroup;
    request.source = gameObject().name;
    return AudioSystem::Device().Play(request, AudioSystem::Now());
}

void AudioSource::Play() {
    const double now = AudioSystem::Now();
    // Restarts only the main voice; one-shots play on. The old voice is stopped even if Start then
    // refuses to begin a new one.
    for (const Voice& v : voices_) {
        if (v.main) AudioSystem::Device().Stop(v.id, now);
    }
    std::erase_if(voices_, [](const Voice& v) { return v.main; });
    const VoiceId id = Start(clip, 1.0f, loop);
    if (id != kNoVoice) voices_.push_back({id, 1.0f, true});
}

void AudioSource::Stop() {
    const double now = AudioSystem::Now();
    for (const Voice& v : voices_) AudioSystem::Device().Stop(v.id, now);
    voices_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    // Negative scales become silence; there is no upper limit here.
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId id = Start(oneShot, scale, false);
    if (id != kNoVoice) voices_.push_back({id, scale, false});
}

bool AudioSource::isPlaying() const {
    const double now = AudioSystem::Now();
    for (const Voice& v : voices_) {
        if (AudioSystem::Device().IsPlaying(v.id, now)) return true;
    }
    return false;
}

void AudioSource::Remix() {
    if (voices_.empty()) return;
    const SpatialMix mix = CurrentMix();
    // The stored scale is multiplied in again, as in Start, because the mix covers the whole
    // source: a gain of 0.5 and a scale of 0.4 give 0.2.
    for (const Voice& v : voices_) AudioSystem::Device().SetVoiceMix(v.id, mix.gain * v.scale, mix.pan);
}

void AudioSource::Forget() {
    const double now = AudioSystem::Now();
    // Without this, the list would keep an entry for each one-shot until Stop.
    std::erase_if(voices_, [now](const Voice& v) { return !AudioSystem::Device().IsPlaying(v.id, now); });
}

void AudioSource::OnEnable() {
    // Room for a few voices at once from the start, so a source's first sounds in the
    // middle of play (a pooled one's, say) allocate nothing.
    if (voices_.capacity() == 0) voices_.reserve(kVoicesKept);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (voices_.empty()) return;
    // Ended voices go first, so Remix addresses only those still playing.
    Forget();
    if (spatialBlend > 0.0f) Remix();
}

// Stop clears the list, so running this after OnDisable stops nothing twice.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
