#pragma once
// Image: a sprite (or a plain colour block when it has none) filling the element's
// rectangle, whole or partly. A filled image shows fillAmount of its rectangle: a strip
// growing from one edge (horizontal, vertical) or a wedge sweeping round the centre
// (radial 360), as cool-down overlays and health bars use.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiVertex.h"

namespace engine {

enum class ImageType { Simple, Filled };
inline constexpr auto EnumEntries(ImageType) {
    return std::array{std::pair{"Simple", ImageType::Simple}, std::pair{"Filled", ImageType::Filled}};
}

enum class FillMethod { Horizontal, Vertical, Radial360 };
inline constexpr auto EnumEntries(FillMethod) {
    return std::array{std::pair{"Horizontal", FillMethod::Horizontal}, std::pair{"Vertical", FillMethod::Vertical},
                      std::pair{"Radial360", FillMethod::Radial360}};
}

class Image : public Graphic {
    ALLEY_COMPONENT(Image, Graphic)

public:
    std::shared_ptr<UiSprite> sprite;
    ImageType imageType = ImageType::Simple;  // "type" in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1, so counting down past empty stops at exactly 0.
    void SetFillAmount(float amount);

    // The triangles to draw, in local space, for the current rectangle and fill.
    void AppendGeometry(std::vector<UiVertex>& out) const;
    static void AppendFill(const UiRect& rect, ImageType type, FillMethod method, int origin, bool clockwise,
                           float amount, std::vector<UiVertex>& out);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
