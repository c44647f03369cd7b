/*
 * Registers the UI types by calling StaticType on each, and installs the loader that turns an
 * asset key into a UiSprite.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuNavigation.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

namespace engine {

void RegisterUiTypes() {
    RectTransform::StaticType();
    Canvas::StaticType();
    Graphic::StaticType();
    Image::StaticType();
    RawImage::StaticType();
    Text::StaticType();
    Button::StaticType();
    Slider::StaticType();
    MenuNavigation::StaticType();
    // UiSprite::Load parses the shapes too, so a malformed sprite throws ContentError here, at
    // load time.
    Assets::RegisterLoader<UiSprite>([](const std::string& key) { return UiSprite::Load(key); });
}

}  // namespace engine
