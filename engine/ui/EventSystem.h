#pragma once
// The UI event system: routes each pointer (every finger, and the mouse's primary button)
// to the top-most raycast target under it and to the handler components of that object
// or its nearest parent that has them. Each pointer is routed on its own, so a finger on
// the stick and another on a punch button act at once.
//
// Per pointer: down goes to the nearest IPointerDownHandler from the target up; drags go to
// the nearest IDragHandler found at the press, wherever the pointer moves (past a 10 pixel
// threshold; when a drag starts on another object than the press, the press is released
// and no click follows); up goes to the object that took the press; a click follows when
// the pointer comes up over the same object's nearest IPointerClickHandler. Handlers
// run only on active, enabled components.
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/PointerEvent.h"

namespace engine {

class GameObject;
class World;

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // Lays out the canvases and routes Input's pointer events in frame step 1; attach
    // after Input::Attach so it sees the frame's input.
    static void Attach(World& world);
    // Routes one frame's pointer events, in order.
    static void Process(const std::vector<PointerEvent>& events);
    // The top-most raycast target under a screen point, or null.
    static GameObject* Raycast(glm::vec2 screenPoint);
    // The object that took a held pointer's press, or null.
    static GameObject* pressedObject(int pointerId);
    // Forgets every held pointer.
    static void Reset();
};

}  // namespace engine
