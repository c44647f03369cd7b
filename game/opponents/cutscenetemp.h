#pragma once
// The simpler intro: the fighter falls once it passes the end of the wall, lands, and the
// fader is shown on the next frame.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

class cutscenetemp : public engine::Behaviour {
    ALLEY_COMPONENT(cutscenetemp, Behaviour)

public:
    engine::Ref<engine::GameObject> Fader;
    std::shared_ptr<engine::AudioClip> jumpsound;
    engine::Ref<engine::AudioSource> source;

    // Takes the audio source from its own object.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Animation event.
    void PlayJumpSound();

private:
    engine::Routine Fade();
};
