/*
 * Gives the outermost canvas the main camera each time the component is enabled, and changes
 * nothing when there is no canvas or no main camera.
 */
#include "game/progression/CanvasOnMainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

ALLEY_TYPE(CanvasOnMainCamera)
void CanvasOnMainCamera::Describe(engine::Schema<CanvasOnMainCamera>&) {}

void CanvasOnMainCamera::OnEnable() {
    engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        // Each canvas found higher up replaces the one before, so the walk ends with the topmost.
        if (auto* found = t->gameObject().GetComponent<engine::Canvas>()) canvas = found;
    }
    if (!canvas) {
        engine::Log::Info("CanvasOnMainCamera: no Canvas on or above " + gameObject().name);
        return;
    }
    // A camera the canvas already names is kept.
    if (canvas->worldCamera) return;
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) canvas->worldCamera = camera;
}
