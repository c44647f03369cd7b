#pragma once
// RawImage: a run-time picture (PixelImage) stretched over the element's rectangle, tinted
// by the colour. With no picture it draws nothing but still catches presses.
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/core/PixelImage.h"

namespace engine {

class RawImage : public Graphic {
    ALLEY_COMPONENT(RawImage, Graphic)

public:
    std::shared_ptr<const PixelImage> texture;  // set by code, not by scene files
    // The part of the picture shown, in texture coordinates (0,0 bottom-left): x, y, width, height.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
