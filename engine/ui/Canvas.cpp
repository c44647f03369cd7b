/*
 * Fits root canvases to the screen and lists them in drawing order. Enabled canvases register in
 * one static list; RootCanvases drops the dead ones, keeps those with no canvas above them and
 * sorts them, and UpdateAll lays each one out. The layout puts the canvas centre at the screen
 * centre and picks a size that, times the scale, gives the screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ALLEY_TYPE(Canvas)

void Canvas::Describe(Schema<Canvas>& s) {
    s.field("renderMode", &Canvas::renderMode);
    s.field("worldCamera", &Canvas::worldCamera);
    s.field("planeDistance", &Canvas::planeDistance, NumberRange::Above(0));
    s.field("sortingOrder", &Canvas::sortingOrder);
    s.field("uiScaleMode", &Canvas::uiScaleMode);
    s.field("referenceResolution", &Canvas::referenceResolution, NumberRange::Above(0));
    s.field("screenMatchMode", &Canvas::screenMatchMode);
    s.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, NumberRange::Between(0, 1));
    s.field("scaleFactor", &Canvas::scaleFactor, NumberRange::Above(0));
}

namespace {
// Weak, because a world that ends takes its canvases without disabling them.
std::vector<Ref<Canvas>>& Live() {
    static std::vector<Ref<Canvas>> live;
    return live;
}
std::vector<Canvas*>& Roots() {
    // Refilled by each RootCanvases call, so a returned list is good only until the next one.
    static std::vector<Canvas*> roots;
    return roots;
}
uint64_t nextSequence = 1;
}  // namespace

void Canvas::Awake() {
    sequence_ = nextSequence++;
    if (!GetComponent<RectTransform>()) Log::Warning("UI: canvas '" + gameObject().name + "' has no RectTransform");
}

void Canvas::OnEnable() {
    Live().push_back(this);
    // Laid out at once, so its size does not wait for the next UpdateAll.
    UpdateLayout();
}

void Canvas::OnDisable() {
    // Finding no entry is fine, which lets OnDestroy repeat this after a disable.
    std::erase_if(Live(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::OnDestroy() { OnDisable(); }

float Canvas::computedScaleFactor() const {
    // Kept above 0 because UpdateLayout divides by the scale.
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    // For a 2560x1080 screen and a 1920x1080 reference the ratios are 1.333 and 1. Expand takes 1,
    // giving a canvas 2560 units wide and 1080 high; a match of 0.5 averages the logs, giving
    // about 1.155.
    const float logW = std::log2(static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f));
    const float logH = std::log2(static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f));
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH));
    return std::exp2(glm::mix(logW, logH, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Only the presence of a canvas counts here, not whether it is enabled.
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::UpdateLayout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !isRootCanvas()) return;
    const float scale = computedScaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Transform& t = transform();
    const glm::vec3 position(screen * 0.5f, 0.0f);
    if (t.localPosition() != position) t.SetLocalPosition(position);
    if (t.localScale() != glm::vec3(scale, scale, 1.0f)) t.SetLocalScale(glm::vec3(scale, scale, 1.0f));
    if (t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
    if (rt->sizeDelta() != screen / scale) rt->SetSizeDelta(screen / scale);
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    std::vector<Canvas*>& roots = Roots();
    roots.clear();
    std::erase_if(Live(), [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& c : Live()) {
        if (c->isRootCanvas()) roots.push_back(c.get());
    }
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // Camera canvases sort first, beneath the overlay ones.
        if (aOverlay != bOverlay) return bOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so the sequence settles ties the same way each frame, with the
        // newer canvas on top.
        return a->sequence_ < b->sequence_;
    });
    return roots;
}

void Canvas::UpdateAll() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

}  // namespace engine
