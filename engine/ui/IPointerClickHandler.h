#pragma once
// A pointer handler the event system calls on active, enabled components; components
// implement it next to their component base.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // The pointer came up over the same object that took its press, without a drag in between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
