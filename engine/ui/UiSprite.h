#pragma once
// A UI picture drawn from shapes ("@ui/knob" -> content/ui/knob.json:
// {"name": "knob", "shapes": [...]}). The UI only carries the reference; the renderer
// reads the shapes and draws them into the element's rectangle.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class UiSprite : public Asset {
public:
    std::string name;
    Json shapes = Json::array();

    // content/<key>.json; throws ContentError with file, path and reason.
    static std::shared_ptr<UiSprite> Load(const std::string& key);
    static std::shared_ptr<UiSprite> Parse(const Json& document, const std::string& file);
};

}  // namespace engine
