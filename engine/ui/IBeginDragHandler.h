#pragma once
// A pointer handler the event system calls on active, enabled components; components
// implement it next to their component base.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    // The pointer pressed on the object moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
