#pragma once
// The full-screen fade to black that leads from the last kill to the result panel; it
// runs once and then switches its own object off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Fade_Manager_F : public engine::Behaviour {
    ALLEY_COMPONENT(Fade_Manager_F, Behaviour)

public:
    static inline engine::Ref<Fade_Manager_F> Instance;  // the last one woken
    engine::Ref<engine::Image> fadeImage;
    bool is_in_Transition = false;
    float transition = 0.0f;  // 0 clear, 1 black
    bool is_showing = false;  // towards black
    float duration = 1.0f;    // seconds for a whole fade

    void Awake() override;
    // Advances the running fade by the frame time.
    void Update() override;

    // Switches the image on and fades from clear to black over seconds.
    void FadeToBlack(float seconds);
};
