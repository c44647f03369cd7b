#pragma once
// The intro fader's animation: shown, it darkens the screen, calls "DOStarterThings" on its
// own object at full dark (the level starts behind it), clears again and calls "OFFADER".
// It runs on real time, so neither a frozen nor a slowed game holds it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class FaderAnimation : public engine::Behaviour {
    ALLEY_COMPONENT(FaderAnimation, Behaviour)

public:
    engine::Ref<engine::Image> image;
    float fadeIn = 0.4f;
    float hold = 0.2f;
    float fadeOut = 0.5f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
    bool started_ = false;
};
