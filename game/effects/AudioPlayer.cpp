/*
 * Looks sounds up by name in AudioList and plays them in one of three ways. PlaySFX uses the
 * shared 2D source, PlaySFXAtPosition uses pooled voices for sounds that end and new objects for
 * loops, and PlayMusic makes a music object. Awake must run first: it registers the library
 * globally, finds the source, loads the volumes and warms the voice pool. Names need not be
 * unique, so the lookups go on after a match.
 */
#include "game/effects/AudioPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/core/SceneManager.h"
#include "game/effects/EffectPool.h"
#include "game/effects/GameManager1.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/effects/TimeToLive.h"
#include "game/progression/GameSettings.h"

ALLEY_TYPE(AudioPlayer)
void AudioPlayer::Describe(engine::Schema<AudioPlayer>& s) {
    s.field("AudioList", &AudioPlayer::AudioList)
        .field("source", &AudioPlayer::source)
        .field("musicVolume", &AudioPlayer::musicVolume, engine::NumberRange::Between(0, 1))
        .field("sfxVolume", &AudioPlayer::sfxVolume, engine::NumberRange::Between(0, 1))
        .method("PlaySFX", &AudioPlayer::PlaySFX)
        .method("PlayMusic", &AudioPlayer::PlayMusic);
}

namespace {
constexpr float kPositionalMinDistance = 4.0f;
// A sound that ends by itself plays from a pooled voice of this prefab, so the many short
// sounds of a fight create no objects once the pool is warm; it starts with enough voices
// for the busiest fight.
constexpr const char* kVoicePrefab = "sfx_voice";
constexpr int kVoicesWarm = 16;

// The item must have at least one clip; callers skip empty items first. The result refers into the
// item's own list, so that list must not change while it is in use.
const engine::AudioClipPtr& AnyClip(const AudioItem& item) {
    return item.clip[static_cast<size_t>(engine::Random::Index(static_cast<int>(item.clip.size())))];
}
}  // namespace

void AudioPlayer::Awake() {
    GlobalAudioPlayer::audioPlayer = this;
    // The source is looked up on this object, replacing whatever the described field held. Without
    // one, PlaySFX does nothing, while positional sounds still play and fall back to the Sfx
    // group.
    source = GetComponent<engine::AudioSource>();
    if (!source) engine::Log::Warning("AudioPlayer: no audio source on '" + gameObject().name + "', 2D sounds are silent.");
    // Without settings the volumes keep the values they already have.
    if (const GameSettings* settings = GameSettings::Load()) {
        musicVolume = settings->MusicVolume;
        sfxVolume = settings->SFXVolume;
    }
    const engine::GameObject& voice = gameObject().world().scenes().Prefab(kVoicePrefab);
    std::vector<engine::GameObject*> warm;
    // All voices are taken out before the first goes back. Returning each at once would let the
    // next Show hand out the same parked voice, and the pool would hold one instead of sixteen.
    for (int i = 0; i < kVoicesWarm; ++i) warm.push_back(&EffectPool::Show(voice, transform().position()));
    size_t longest = 0;
    // Room for the longest name in the library lets PlayPooled rename a warm voice without
    // allocating. Items added to AudioList later with longer names are not covered.
    for (const AudioItem& item : AudioList) longest = std::max(longest, item.name.size());
    for (engine::GameObject* w : warm) {
        w->name.reserve(longest);
        EffectPool::Return(*w);
    }
}

void AudioPlayer::PlaySFX(const std::string& sfxName) {
    // Two switches silence this path: the global sound volume at 0 and a missing source.
    if (GameManager1::sound_volume <= 0.0f || !source) return;
    for (const AudioItem& item : AudioList) {
        // An item without clips has nothing to play.
        if (item.name != sfxName || item.clip.empty()) continue;
        source->SetVolume(sfxVolume);
        source->loop = item.loop;
        source->PlayOneShot(AnyClip(item));
    }
}

void AudioPlayer::PlaySFXAtPosition(const std::string& sfxName, const glm::vec3& position, engine::Transform* parent) {
    if (GameManager1::sound_volume <= 0.0f) return;
    const float now = engine::Time::time();
    // Items are taken by reference because the time of the play is written back into the library.
    for (AudioItem& item : AudioList) {
        if (item.name != sfxName) continue;
        // Too soon after this item's last play: the whole request is dropped.
        if (now - item.lastTimePlayed < item.MinTimeBetweenCall) return;
        if (item.clip.empty()) continue;
        // Only positional plays set and check this time; PlaySFX ignores the gap. With a gap of
        // 0.2, a play at 5.0 makes a request at 5.1 be dropped and one at 5.3 go through.
        item.lastTimePlayed = now;
        const engine::AudioClipPtr& clip = AnyClip(item);
        // A pooled voice goes back after its clip's length, so a loop, which has no end, needs its
        // own object. The null check matters too, since PlayPooled reads the clip's length.
        if (!item.loop && clip) {
            PlayPooled(sfxName, clip, position, parent);
            continue;
        }
        engine::GameObject& go = engine::World::Current().CreateGameObject(sfxName, parent);
        go.transform().SetPosition(position);
        engine::AudioSource& voice = go.AddComponent<engine::AudioSource>();
        voice.playOnAwake = false;
        voice.clip = clip;
        voice.spatialBlend = 1.0f;
        voice.minDistance = kPositionalMinDistance;
        voice.SetVolume(sfxVolume);
        voice.outputGroup = source ? source->outputGroup : engine::AudioGroup::Sfx;
        voice.loop = item.loop;
        voice.Play();
    }
}

void AudioPlayer::PlayPooled(const std::string& sfxName, const engine::AudioClipPtr& clip, const glm::vec3& position,
                             engine::Transform* parent) {
    engine::GameObject& go = EffectPool::Show(engine::World::Current().scenes().Prefab(kVoicePrefab), position);
    // Named after the sound, as a voice made for it would be (warm voices have room for any).
    go.name = sfxName;
    // Set on every play, even to null, because a reused voice may still hang under the parent of
    // its last sound.
    go.transform().SetParent(parent);
    auto* voice = go.GetComponent<engine::AudioSource>();
    auto* life = go.GetComponent<TimeToLive>();
    if (!voice || !life) {
        engine::Log::Warning(std::string("AudioPlayer: the ") + kVoicePrefab + " prefab needs an AudioSource and a TimeToLive");
        return;
    }
    // Clip, volume and group are set anew each time, since a reused voice carries those of its
    // previous sound.
    voice->clip = clip;
    voice->SetVolume(sfxVolume);
    voice->outputGroup = source ? source->outputGroup : engine::AudioGroup::Sfx;
    voice->loop = false;
    voice->Play();
    // Show arms a parked voice before this clip's length is known, so the life is set here and
    // armed again. The order matters: LifeTime first, then Arm.
    life->LifeTime = clip->length();
    life->Arm();
}

void AudioPlayer::PlayMusic(const std::string& musicName) {
    engine::GameObject& go = engine::World::Current().CreateGameObject("Music");
    engine::AudioSource& music = go.AddComponent<engine::AudioSource>();
    music.playOnAwake = false;
    music.outputGroup = engine::AudioGroup::Music;
    // Matching items share the one music source, so the last match that has clips decides what is
    // heard. It takes that item's first clip, not a random one.
    for (const AudioItem& item : AudioList) {
        if (item.name != musicName || item.clip.empty()) continue;
        music.clip = item.clip.front();
        music.loop = true;
        music.SetVolume(musicVolume);
        music.Play();
    }
}
