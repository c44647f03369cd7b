#pragma once
// Canvas: the root of a UI tree. A root canvas covers the screen: its rectangle is the
// screen size in canvas units and its Transform maps canvas units to screen pixels, so
// every element's world position is its screen position. With ScaleWithScreenSize the
// canvas unit follows the reference resolution (1920x1080): the scale is the screen's
// width ratio, its height ratio, or a blend (in log space) chosen by matchWidthOrHeight;
// or, with Expand, the smaller of the two ratios, so the canvas holds the whole reference
// rectangle at every aspect and grows in width or height beyond it.
//
// A camera canvas is laid out and hit-tested exactly like an overlay one (a plane that
// fills the camera's view maps to the screen the same way); the renderer draws it on a
// plane planeDistance in front of worldCamera instead of over everything, so 3D objects
// nearer the camera show in front of it. Overlay canvases are above camera canvases;
// within each, higher sortingOrder is on top.
//
// A canvas on an element inside another canvas is part of that canvas's tree; disabling
// it hides its part.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
inline constexpr auto EnumEntries(RenderMode) {
    return std::array{std::pair{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                      std::pair{"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}};
}

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr auto EnumEntries(CanvasScaleMode) {
    return std::array{std::pair{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                      std::pair{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
}

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
inline constexpr auto EnumEntries(ScreenMatchMode) {
    return std::array{std::pair{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                      std::pair{"Expand", ScreenMatchMode::Expand}};
}

class Canvas : public Behaviour {
    ALLEY_COMPONENT(Canvas, Behaviour)

public:
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> worldCamera;  // the camera object that draws a camera canvas
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution = kReferenceResolution;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float scaleFactor = 1.0f;         // the scale with ConstantPixelSize

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Screen pixels per canvas unit for the current screen.
    float computedScaleFactor() const;
    // Not inside another canvas.
    bool isRootCanvas() const;
    // Fits a root canvas to the screen (size, position, scale); a no-op when nothing changed.
    void UpdateLayout();
    // The root canvases that are enabled and active, in drawing order (bottom first).
    static const std::vector<Canvas*>& RootCanvases();
    // UpdateLayout of every root canvas; the event system and the renderer call it each frame.
    static void UpdateAll();

private:
    uint64_t sequence_ = 0;  // ties between equal sorting orders go to the older canvas
};

}  // namespace engine
