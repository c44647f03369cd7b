#pragma once
// A pointer handler the event system calls on active, enabled components; components
// implement it next to their component base.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // The pointer that went down on the object came up or was cancelled, wherever it is now.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
