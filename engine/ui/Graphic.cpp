/*
 * Registers the graphic's serialised fields and looks up its rectangle and root canvas on demand,
 * giving null when there is no RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ALLEY_TYPE(Graphic)

void Graphic::Describe(Schema<Graphic>& s) {
    // The tint is left out here, as it is state that a Button sets at run time.
    s.field("color", &Graphic::color);
    s.field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!rectTransform()) Log::Warning("UI: '" + gameObject().name + "' draws UI but has no RectTransform");
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::rootCanvas() const {
    const RectTransform* r = rectTransform();
    return r ? r->rootCanvas() : nullptr;
}

}  // namespace engine
