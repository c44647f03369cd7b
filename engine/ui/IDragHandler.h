#pragma once
// A pointer handler the event system calls on active, enabled components; components
// implement it next to their component base.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // The pointer pressed on the object moved while dragging, wherever it is now.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
