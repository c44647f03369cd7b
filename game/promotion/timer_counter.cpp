/*
 * Counts down against the real-time clock: OnEnable fixes the end moment and each Update takes the
 * distance to it, so slow frames do not lengthen the wait. total_time is both the setting and the
 * running value, which is why max_time keeps the full length while the count runs.
 */
#include "game/promotion/timer_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ALLEY_TYPE(timer_counter)
void timer_counter::Describe(engine::Schema<timer_counter>& s) {
    using T = timer_counter;
    s.field("total_time", &T::total_time, engine::NumberRange::AtLeast(0))
        .field("max_time", &T::max_time)
        .field("init_time", &T::init_time)
        .field("end_time", &T::end_time)
        .field("filling_image", &T::filling_image)
        .field("counter_text", &T::counter_text);
}

void timer_counter::OnEnable() {
    max_time = total_time;
    init_time = engine::Time::realtimeSinceStartup();
    end_time = init_time + total_time;
    filling_image = gameObject().GetComponent<engine::Image>();
    // Added only when there is none, so a second showing does not add another.
    if (!gameObject().GetComponent<engine::Button>()) gameObject().AddComponent<engine::Button>();
}

void timer_counter::Update() {
    // This tests the value left by the previous Update, so the empty ring is drawn once before the
    // object goes off.
    if (total_time <= 0.0f) {
        gameObject().SetActive(false);
        total_time = max_time;
        return;
    }
    total_time = end_time - engine::Time::realtimeSinceStartup();
    if (engine::Image* ring = filling_image.get()) {
        // With 2 of 5 seconds left the ring is filled to 0.4; a zero length gives an empty ring
        // without a division.
        ring->SetFillAmount(max_time > 0.0f ? std::clamp(total_time / max_time, 0.0f, 1.0f) : 0.0f);
    }
    if (engine::Text* text = counter_text.get()) {
        // Shows the seconds within the minute, rounded to the nearest: 4.6 shows 5, and so does
        // 65.4.
        text->text = std::to_string(static_cast<int>(std::lround(std::fmod(std::max(total_time, 0.0f), 60.0f))));
    }
}

void timer_counter::OnDisable() { total_time = max_time; }
