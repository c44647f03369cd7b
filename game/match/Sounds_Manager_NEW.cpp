/*
 * Plays one voice-over on start, then runs a coroutine that plays another after each interval.
 * Start fetches the AudioSource and needs at least two clips, otherwise it logs a warning and
 * never starts the loop. The random first clip does not touch counter, which alone decides what
 * Repeat plays next.
 */
#include "game/match/Sounds_Manager_NEW.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"

ALLEY_TYPE(Sounds_Manager_NEW)
void Sounds_Manager_NEW::Describe(engine::Schema<Sounds_Manager_NEW>& s) {
    s.field("BG_VoiceOvers", &Sounds_Manager_NEW::BG_VoiceOvers)
        .field("m_audioSource", &Sounds_Manager_NEW::m_audioSource)
        .field("counter", &Sounds_Manager_NEW::counter);
}

void Sounds_Manager_NEW::Start() {
    m_audioSource = GetComponent<engine::AudioSource>();
    const int length = static_cast<int>(BG_VoiceOvers.size());
    if (length < 2) {
        engine::Log::Warning("Sounds_Manager_NEW: '" + gameObject().name + "' needs at least two voice-overs");
        return;
    }
    // With two clips the only choice is clip 1.
    PlayVoice(length == 2 ? 1 : engine::Random::IntInclusive(1, length - 2));
    engine::StartCoroutine(*this, Repeat(), "Repeat");
}

// Repeat has no exit of its own, so this is what ends it.
void Sounds_Manager_NEW::OnDisable() { engine::StopAllCoroutines(*this); }

engine::Routine Sounds_Manager_NEW::Repeat() {
    const int length = static_cast<int>(BG_VoiceOvers.size());
    while (true) {
        co_await engine::WaitForSeconds{kInterval};
        // With 5 clips and counter at 1 the loop plays 1, 2, 3, then 0, 1, 2, 3 again.
        if (counter + 1 >= length) counter = 0;
        PlayVoice(counter);
        ++counter;
    }
}

void Sounds_Manager_NEW::PlayVoice(int index) {
    engine::AudioSource* source = m_audioSource.get();
    // Repeat takes the list length only once, so the index is checked against the current list
    // here.
    if (!source || index < 0 || index >= static_cast<int>(BG_VoiceOvers.size())) return;
    source->PlayOneShot(BG_VoiceOvers[static_cast<size_t>(index)], 1.0f);
}
