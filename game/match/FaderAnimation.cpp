/*
 * Plays a three-part fade, darkening, holding and clearing, from one running clock, and sends one
 * message at full dark and another at the end. OnEnable rewinds it, so showing the object again
 * replays it.
 */
#include "game/match/FaderAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

ALLEY_TYPE(FaderAnimation)
void FaderAnimation::Describe(engine::Schema<FaderAnimation>& s) {
    using F = FaderAnimation;
    s.field("image", &F::image)
        .field("fadeIn", &F::fadeIn, engine::NumberRange::Above(0))
        .field("hold", &F::hold, engine::NumberRange::AtLeast(0))
        .field("fadeOut", &F::fadeOut, engine::NumberRange::Above(0));
}

void FaderAnimation::OnEnable() {
    elapsed_ = 0.0f;
    started_ = false;
    if (engine::Image* i = image.get()) i->color.a = 0.0f;
}

void FaderAnimation::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float clearing = elapsed_ - fadeIn - hold;
    // With the defaults, 0.5 s gives clearing -0.1, clamped to 0, so alpha stays 1; 0.85 s gives
    // 0.25 / 0.5, so alpha is 0.5.
    const float alpha = elapsed_ < fadeIn ? elapsed_ / fadeIn : 1.0f - std::clamp(clearing / fadeOut, 0.0f, 1.0f);
    if (engine::Image* i = image.get()) i->color.a = alpha;
    if (!started_ && elapsed_ >= fadeIn) {
        started_ = true;
        gameObject().SendMessage("DOStarterThings");
    }
    if (clearing >= fadeOut) gameObject().SendMessage("OFFADER");
}
