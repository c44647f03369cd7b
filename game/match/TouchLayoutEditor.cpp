/*
 * Lets fingers pick, move and resize the controls listed by a TouchLayout. OnPointerDown chooses a
 * mode from the number of fingers and where the press lands, and records start values; OnDrag
 * works out the new place or scale from those, and OnPointerUp ends the gesture. picked_ indexes
 * the layout's items and outlives the gesture, so a later pinch or handle drag acts on the control
 * picked before. Changes go straight to the control's transform, and LateUpdate fits the frame and
 * handle around it.
 */
#include "game/match/TouchLayoutEditor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/match/TouchLayout.h"

ALLEY_TYPE(TouchLayoutEditor)

void TouchLayoutEditor::Describe(engine::Schema<TouchLayoutEditor>& s) {
    s.field("layout", &TouchLayoutEditor::layout);
    s.field("frame", &TouchLayoutEditor::frame);
    s.field("handle", &TouchLayoutEditor::handle);
}

namespace {
// The handle is easier to catch than it is drawn: a finger is broad.
constexpr float kHandleReach = 1.5f;
}  // namespace

void TouchLayoutEditor::OnEnable() {
    // A pointer entry left from an earlier session would make the next single press count as a
    // second finger.
    picked_ = -1;
    mode_ = Mode::None;
    pointers_.clear();
}

engine::RectTransform* TouchLayoutEditor::picked() const {
    if (!layout || picked_ < 0 || picked_ >= static_cast<int>(layout->items().size())) return nullptr;
    return layout->items()[picked_].rect.get();
}

glm::vec2 TouchLayoutEditor::Centre(const engine::RectTransform& r) const { return r.worldRect().center(); }

TouchLayoutEditor::Pointer* TouchLayoutEditor::Find(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void TouchLayoutEditor::SetScale(float scale) {
    engine::RectTransform* r = picked();
    if (!r) return;
    // The same limits bound what TouchLayout accepts on loading, so a stretch to 2.3 stops at 2
    // and can be read back.
    const float s = std::clamp(scale, TouchLayout::kMinScale, TouchLayout::kMaxScale);
    r->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

void TouchLayoutEditor::OnPointerDown(engine::PointerEventData& e) {
    // Moves follow the finger from its first pixel; the event system's threshold would
    // make a control lag behind it.
    e.useDragThreshold = false;
    pointers_.push_back({e.pointerId, e.position});
    engine::RectTransform* current = picked();
    // A second finger anywhere turns a move or resize into a pinch on the picked control; with
    // nothing picked, the next test ignores it.
    if (pointers_.size() == 2 && current) {
        mode_ = Mode::Pinch;
        startScale_ = current->transform().localScale().x;
        // At least one pixel, because OnDrag divides by this distance.
        startDistance_ = std::max(1.0f, glm::distance(pointers_[0].position, pointers_[1].position));
        return;
    }
    if (pointers_.size() > 1) return;
    if (current && handle && handle->gameObject().activeInHierarchy()) {
        const engine::UiRect h = handle->worldRect();
        // A handle 40 pixels across catches presses up to 30 pixels from its centre. It is tested
        // before the controls, so it wins over one lying beneath it.
        if (glm::distance(h.center(), e.position) <= kHandleReach * std::max(h.size.x, h.size.y) * 0.5f) {
            mode_ = Mode::Resize;
            startScale_ = current->transform().localScale().x;
            startDistance_ = std::max(1.0f, glm::distance(Centre(*current), e.position));
            return;
        }
    }
    // A first press that hits no control clears the selection.
    mode_ = Mode::None;
    picked_ = -1;
    if (!layout) return;
    const auto& items = layout->items();
    // The last drawn is on top.
    for (int i = static_cast<int>(items.size()); i-- > 0;) {
        const engine::RectTransform* r = items[i].rect.get();
        if (r && r->gameObject().activeInHierarchy() && r->worldRect().Contains(e.position)) {
            picked_ = i;
            mode_ = Mode::Move;
            // Keeps the grabbed point under the finger: a control at x 300 pressed at 310 gets
            // -10, and a drag to 350 puts it at 340.
            grabOffset_ = glm::vec2(r->transform().position()) - e.position;
            return;
        }
    }
}

void TouchLayoutEditor::OnDrag(engine::PointerEventData& e) {
    Pointer* p = Find(e.pointerId);
    if (!p) return;
    // Stored in every mode, since a pinch measures between the latest positions of both fingers.
    p->position = e.position;
    engine::RectTransform* r = picked();
    if (!r) return;
    switch (mode_) {
        case Mode::Move: {
            const glm::vec3 at = r->transform().position();
            r->transform().SetPosition(glm::vec3(e.position + grabOffset_, at.z));
            return;
        }
        case Mode::Resize:
            // Scaling from the start values keeps errors from adding up over a drag: scale 1
            // grabbed 100 pixels from the centre becomes 1.2 at 120.
            SetScale(startScale_ * glm::distance(Centre(*r), e.position) / startDistance_);
            return;
        case Mode::Pinch:
            if (pointers_.size() >= 2) SetScale(startScale_ * glm::distance(pointers_[0].position, pointers_[1].position) / startDistance_);
            return;
        case Mode::None: return;
    }
}

void TouchLayoutEditor::OnPointerUp(engine::PointerEventData& e) {
    // With one finger left after a pinch, a new press makes two again and starts a pinch with
    // fresh start values.
    std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.pointerId; });
    if (pointers_.empty()) mode_ = Mode::None;
    else if (mode_ == Mode::Pinch) mode_ = Mode::None;  // the other finger stays still until it lifts
}

void TouchLayoutEditor::LateUpdate() {
    engine::RectTransform* r = picked();
    if (frame) frame->gameObject().SetActive(r != nullptr);
    if (handle) handle->gameObject().SetActive(r != nullptr);
    if (!r || !frame) return;
    const engine::UiRect box = r->worldRect();
    // The frame lives on the overlay's canvas: screen pixels over the canvas's scale.
    const engine::UiRect own = frame->worldRect();
    // Pixels per canvas unit, measured on the frame itself: 200 pixels over 100 units gives 2, so
    // a box 160 pixels wide needs 80 units. A frame without width falls back to 1 instead of
    // dividing by zero.
    const float scale = own.size.x > 0.0f && frame->rect().size.x > 0.0f ? own.size.x / frame->rect().size.x : 1.0f;
    frame->SetSizeDelta(box.size / scale);
    frame->transform().SetPosition(glm::vec3(box.center(), frame->transform().position().z));
    if (handle) handle->transform().SetPosition(glm::vec3(box.max(), handle->transform().position().z));
}
