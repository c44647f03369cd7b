#pragma once
// A pointer handler the event system calls on active, enabled components; components
// implement it next to their component base.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    // The dragging pointer came up or was cancelled.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
