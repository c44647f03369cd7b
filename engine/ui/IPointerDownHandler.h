#pragma once
// A pointer handler the event system calls on active, enabled components; components
// implement it next to their component base.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    // A pointer went down on the object (or on a child that has no handler of its own).
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
