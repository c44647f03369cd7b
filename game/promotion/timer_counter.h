#pragma once
// A count-down ring: it empties over total_time seconds of real time, shows the seconds
// left, and hides itself when the time is up (uncovering what lies under it).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class timer_counter : public engine::Behaviour {
    ALLEY_COMPONENT(timer_counter, Behaviour)

public:
    float total_time = 5.0f;  // the time left while running
    float max_time = 0.0f;
    float init_time = 0.0f;
    float end_time = 0.0f;
    engine::Ref<engine::Image> filling_image;
    engine::Ref<engine::Text> counter_text;

    // Starts the count-down from total_time.
    void OnEnable() override;
    void Update() override;
    // Puts the full time back for the next showing.
    void OnDisable() override;
};
