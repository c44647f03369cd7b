#pragma once
// A pointer change of this frame, in arrival order, for the UI event system: every touch,
// and the primary mouse button acting as one more finger (pointer id kMousePointerId).
#include <glm/glm.hpp>

namespace engine {

enum class PointerEventKind { Down, Move, Up, Cancel };

struct PointerEvent {
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;  // the touch's fingerId, or kMousePointerId
    PointerEventKind kind = PointerEventKind::Down;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
};

}  // namespace engine
