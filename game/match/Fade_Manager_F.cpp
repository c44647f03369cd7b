/*
 * Runs a timed black overlay and reports when it is done. FadeToBlack resets transition and sets
 * the flags, and Update moves it by frame time over duration. On leaving the 0 to 1 range the
 * object is switched off and "g_w_c" goes to the object tagged "ingamegui", a name GameManager
 * registers for the win.
 */
#include "game/match/Fade_Manager_F.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"

ALLEY_TYPE(Fade_Manager_F)
void Fade_Manager_F::Describe(engine::Schema<Fade_Manager_F>& s) {
    s.field("fadeImage", &Fade_Manager_F::fadeImage);
    s.field("is_in_Transition", &Fade_Manager_F::is_in_Transition);
    s.field("transition", &Fade_Manager_F::transition, engine::NumberRange::Between(0, 1));
    s.field("is_showing", &Fade_Manager_F::is_showing);
    s.field("duration", &Fade_Manager_F::duration, engine::NumberRange::AtLeast(0));
}

void Fade_Manager_F::Awake() { Instance = this; }

void Fade_Manager_F::FadeToBlack(float seconds) {
    if (engine::Image* image = fadeImage.get()) image->SetEnabled(true);
    is_in_Transition = true;
    is_showing = true;
    duration = seconds;
    transition = 0.0f;
}

void Fade_Manager_F::Update() {
    if (!is_in_Transition) return;
    const float dt = engine::Time::deltaTime();
    transition += (is_showing ? dt : -dt) / duration;
    if (engine::Image* image = fadeImage.get()) {
        image->color = engine::Color{0.0f, 0.0f, 0.0f, std::clamp(transition, 0.0f, 1.0f)};
    }
    // Exactly 1 still counts as running: with duration 1 and steps of 0.25 the fourth frame
    // reaches 1.0 and the fifth, at 1.25, ends the fade.
    if (transition <= 1.0f && transition >= 0.0f) return;
    gameObject().SetActive(false);
    is_in_Transition = false;
    if (engine::GameObject* gui = engine::GameObject::FindWithTag("ingamegui")) gui->SendMessage("g_w_c");
}
