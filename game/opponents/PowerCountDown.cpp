/*
 * Counts down against a fixed end time on the game clock and writes the rounded seconds left into
 * a label. Start and OnEnable only prepare the times; Start_Work sets do_it, and Update does
 * nothing without it. Start clears do_it, so a Start_Work call has to come after Start to take
 * effect.
 */
#include "game/opponents/PowerCountDown.h"

#include <cmath>
#include <string>

#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

ALLEY_TYPE(PowerCountDown)
void PowerCountDown::Describe(engine::Schema<PowerCountDown>& s) {
    using P = PowerCountDown;
    s.field("total_time", &P::total_time)
        .field("init_time", &P::init_time)
        .field("end_time", &P::end_time)
        .field("time_change_at", &P::time_change_at)
        .field("temp_time", &P::temp_time)
        .field("Hurricane_Time", &P::Hurricane_Time)
        .field("do_it", &P::do_it)
        .method("Start_Work", &P::Start_Work)
        .method("time_finished", &P::time_finished);
}

void PowerCountDown::Start() {
    ShowLabel("");
    do_it = false;
    const float now = engine::Time::time();
    init_time = now;
    end_time = now + total_time;
    time_change_at = total_time - 1.0f;
    temp_time = total_time;
}

void PowerCountDown::OnEnable() {
    const float now = engine::Time::time();
    init_time = now;
    end_time = now + temp_time;
    time_change_at = temp_time - 1.0f;
}

void PowerCountDown::Start_Work() {
    const float now = engine::Time::time();
    init_time = now;
    // Remembered for OnEnable, which restarts from temp_time; total_time cannot serve, since
    // Update overwrites it with what is left.
    temp_time = length_;
    time_change_at = length_ - 1.0f;
    end_time = now + length_;
    do_it = true;
}

void PowerCountDown::Update() {
    if (!do_it) return;
    // Taken from the clock, not summed per frame, so no error builds up. With end_time 27 and the
    // clock at 24.6, 2.4 is left and the label reads "2".
    total_time = end_time - engine::Time::time();
    time_change_at -= 1.0f;
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    ShowLabel(std::to_string(static_cast<long>(std::nearbyint(total_time))).c_str());
    if (total_time <= 0.0f) {
        time_finished();
        do_it = false;
    }
}

void PowerCountDown::time_finished() { ShowLabel(""); }

void PowerCountDown::ShowLabel(const char* text) const {
    // The label is optional: when the reference is empty the count-down still runs, unseen.
    if (engine::Text* label = Hurricane_Time.get()) label->text = text;
}
