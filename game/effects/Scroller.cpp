/*
 * Keeps only the distance travelled and works out the position from the captured start each frame,
 * so rounding does not pile up in the position.
 */
#include "game/effects/Scroller.h"

#include <cmath>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/EffectClock.h"

ALLEY_TYPE(Scroller)
void Scroller::Describe(engine::Schema<Scroller>& s) {
    s.field("velocity", &Scroller::velocity)
        .field("repeatDistance", &Scroller::repeatDistance)
        .field("unscaledTime", &Scroller::unscaledTime);
}

void Scroller::Awake() {
    // The same test as in Update, so start_ is in the coordinates that are written back.
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        start_ = glm::vec3(rect->anchoredPosition(), 0.0f);
    } else {
        start_ = transform().localPosition();
    }
}

void Scroller::Update() {
    const float speed = glm::length(velocity);
    // Also keeps the division by speed below from dividing by zero.
    if (speed <= 0.0f) return;
    travelled_ += speed * EffectDeltaTime(unscaledTime);
    // The remainder is kept so the repeat does not hitch: at 240, 243 becomes 3.
    if (repeatDistance > 0.0f) travelled_ = std::fmod(travelled_, repeatDistance);
    const glm::vec3 at = start_ + velocity / speed * travelled_;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(glm::vec2(at));
    } else {
        transform().SetLocalPosition(at);
    }
}
