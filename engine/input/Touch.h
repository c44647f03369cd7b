#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small and stable while the finger is down; freed ids are reused from the lowest.
    int fingerId = 0;
    // Screen pixels, origin at the bottom-left corner, y up.
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
