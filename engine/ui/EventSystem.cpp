/*
 * Routes pointer events to UI handlers, keeping one record per held pointer in shared static
 * state. Press hit-tests the screen and stores which objects take the press and the drag; Move and
 * Up then use that record, not what is under the pointer, to choose whom to call. Release
 * hit-tests again to decide on a click. Handlers may change the records or the UI while they run,
 * so code that goes on afterwards looks its record up again by id or works on a copy.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

struct State {
    std::vector<PointerEventData> pointers;
    std::vector<UiDrawEntry> drawList;
};

State& S() {
    static State s;
    return s;
}

bool Receives(const Component& c) {
    if (c.isDestroyed()) return false;
    // A behaviour has its own enabled state; a plain component counts as live whenever its object
    // is active.
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (dynamic_cast<H*>(c.get()) && Receives(*c)) return true;
    }
    return false;
}

// The object itself or its nearest parent with a live handler of this kind.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* go = start; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        if (HasHandler<H>(*go)) return go;
    }
    return nullptr;
}

template <class H, class Fn>
void Execute(GameObject* go, Fn&& fn) {
    if (!go) return;
    // By index: a handler may add components to its object.
    const size_t count = go->components().size();
    // The count is taken before the first call, so a component added by a handler does not get
    // this event; the second test covers components removed meanwhile. Each live component with
    // the interface is called, not just the first.
    for (size_t i = 0; i < count && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!Receives(*c)) continue;
        if (H* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

// The pointer leads into the vector, so adding or erasing a record can invalidate it.
PointerEventData* Find(int pointerId) {
    for (PointerEventData& p : S().pointers) {
        if (p.pointerId == pointerId) return &p;
    }
    return nullptr;
}

void Release(PointerEventData& data, bool cancelled) {
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Tested after the up handlers ran, so any change they made to the UI counts for the click.
    GameObject* over = EventSystem::Raycast(data.position);
    data.pointerCurrentRaycast = over;
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(over);
    // The object that took the press must also be the nearest click handler under the release
    // point. Sliding off a button before letting go therefore gives it an up but no click.
    if (!cancelled && data.eligibleForClick && data.pointerPress && data.pointerPress.get() == clickHandler) {
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

void Erase(int pointerId) {
    std::erase_if(S().pointers, [pointerId](const PointerEventData& p) { return p.pointerId == pointerId; });
}

void Press(const PointerEvent& e) {
    // A second down for the same id first closes the old press as cancelled, which gives an up but
    // no click and keeps one record per id.
    if (PointerEventData* stale = Find(e.pointerId)) {
        Release(*stale, true);
        Erase(e.pointerId);
    }
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = e.position;
    data.pressPosition = e.position;
    data.eligibleForClick = true;
    GameObject* over = EventSystem::Raycast(e.position);
    data.pointerCurrentRaycast = over;
    GameObject* press = FindHandler<IPointerDownHandler>(over);
    // With no down handler, the click handler holds the press so that a click can follow; it gets
    // no OnPointerDown.
    data.pointerPress = press ? press : FindHandler<IPointerClickHandler>(over);
    data.pointerDrag = FindHandler<IDragHandler>(over);
    // Stored first: the handler sees, and may change, the record the later events use.
    S().pointers.push_back(data);
    PointerEventData& stored = S().pointers.back();
    const int id = stored.pointerId;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) {
        if (PointerEventData* p = Find(id)) h.OnPointerDown(*p);
    });
}

void Move(const PointerEvent& e) {
    PointerEventData* data = Find(e.pointerId);
    // Moves of a pointer that is not held are ignored.
    if (!data) return;
    data->delta = e.position - data->position;
    data->position = e.position;
    GameObject* drag = data->pointerDrag.get();
    if (!drag) return;
    const int id = data->pointerId;
    // Measured from the press position, not from the last move: three moves of 4 pixels in one
    // direction add up to 12 and start the drag.
    if (!data->dragging &&
        (!data->useDragThreshold || glm::length(e.position - data->pressPosition) >= EventSystem::kDragThreshold)) {
        data->dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) {
            if (PointerEventData* p = Find(id)) h.OnBeginDrag(*p);
        });
        data = Find(id);
        if (!data) return;
        // For example, when a button sits inside a draggable parent, the button is released here
        // and the parent keeps the drag. An object that takes both keeps its press.
        if (data->pointerPress.get() != drag) {
            GameObject* pressed = data->pointerPress.get();
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) {
                if (PointerEventData* p = Find(id)) h.OnPointerUp(*p);
            });
            if ((data = Find(id)) == nullptr) return;
            data->eligibleForClick = false;
            data->pointerPress = nullptr;
        }
    }
    // The move that starts a drag also sends the first OnDrag, unless a handler cleared dragging.
    if (data->dragging) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) {
            if (PointerEventData* p = Find(id)) h.OnDrag(*p);
        });
    }
}

void Up(const PointerEvent& e, bool cancelled) {
    PointerEventData* data = Find(e.pointerId);
    if (!data) return;
    data->delta = e.position - data->position;
    data->position = e.position;
    // A copy: handlers may press new pointers while this one is released.
    PointerEventData released = *data;
    // Erased before the handlers run, so pressedObject already gives null for this pointer inside
    // them.
    Erase(e.pointerId);
    Release(released, cancelled);
}

}  // namespace

void EventSystem::Attach(World& world) {
    world.hooks().input.push_back([] {
        // Layout comes first so that hit tests use rectangles fitted to the current screen.
        Canvas::UpdateAll();
        Process(Input::pointerEvents());
    });
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEventKind::Down: Press(e); break;
            case PointerEventKind::Move: Move(e); break;
            case PointerEventKind::Up: Up(e, false); break;
            case PointerEventKind::Cancel: Up(e, true); break;
        }
    }
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    std::vector<UiDrawEntry>& list = S().drawList;
    // Collected afresh for each call, so an event sees what the handlers of the one before it
    // changed. The list is in drawing order, so walking it backwards meets the top-most graphic
    // first.
    UiDrawList::Collect(list);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Graphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        const RectTransform* r = g->rectTransform();
        if (r && RectTransformUtility::RectangleContainsScreenPoint(*r, screenPoint)) return &g->gameObject();
    }
    return nullptr;
}

GameObject* EventSystem::pressedObject(int pointerId) {
    const PointerEventData* p = Find(pointerId);
    return p ? p->pointerPress.get() : nullptr;
}

// No up or end-drag is sent, and later moves and ups of those pointers are ignored until a new
// down.
void EventSystem::Reset() { S().pointers.clear(); }

}  // namespace engine
