/*
 * Walks each root canvas's tree depth first, adding an object's graphics before its children's, so
 * the list comes out back to front.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
void Walk(const Transform& t, Canvas* root, std::vector<UiDrawEntry>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // Runs before any graphic is added: a disabled canvas hides its own object's graphics and the
    // whole subtree, whatever the component order.
    for (const auto& c : go.components()) {
        if (c->isDestroyed()) continue;
        if (const auto* nested = dynamic_cast<const Canvas*>(c.get()); nested && !nested->enabled()) return;
    }
    for (const auto& c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && !g->isDestroyed() && g->isActiveAndEnabled()) out.push_back({g, root});
    }
    for (const Transform* child : t.children()) Walk(*child, root, out);
}
}  // namespace

void UiDrawList::Collect(std::vector<UiDrawEntry>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->transform(), canvas, out);
}

}  // namespace engine
