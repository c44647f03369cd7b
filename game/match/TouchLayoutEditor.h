#pragma once
// The on-screen controls' layout editor: an overlay over the touch controls that takes
// every pointer while it is open, so no control fires. A press on a control picks it and
// dragging moves it; dragging the corner handle of the picked control resizes it, and so
// does a second finger pinching. The frame and the handle follow the picked control.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
class RectTransform;
}

class TouchLayout;

class TouchLayoutEditor : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
    ALLEY_COMPONENT(TouchLayoutEditor, Behaviour)

public:
    engine::Ref<TouchLayout> layout;
    engine::Ref<engine::RectTransform> frame;   // drawn around the picked control
    engine::Ref<engine::RectTransform> handle;  // the resize corner, top right of the frame

    void OnEnable() override;
    void LateUpdate() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The picked control, or null.
    engine::RectTransform* picked() const;

private:
    enum class Mode { None, Move, Resize, Pinch };
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.0f};
    };

    glm::vec2 Centre(const engine::RectTransform& r) const;
    void SetScale(float scale);
    Pointer* Find(int id);

    int picked_ = -1;
    Mode mode_ = Mode::None;
    std::vector<Pointer> pointers_;
    glm::vec2 grabOffset_{0.0f};   // from the pointer to the control's position, in screen pixels
    float startScale_ = 1.0f;
    float startDistance_ = 1.0f;
};
