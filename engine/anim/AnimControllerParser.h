#pragma once
// Builds animator controllers from their JSON files (format at the top of
// AnimControllerParser.cpp).
#include <memory>
#include <string>

#include "engine/anim/AnimController.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AnimFileReader;

class AnimControllerParser {
public:
    // Clips are loaded through Assets. Throws ContentError naming file, JSON path and reason.
    static std::shared_ptr<AnimController> Parse(const Json& document, const std::string& file);
    // The asset "anim/showroom.controller" from content/anim/showroom.controller.json.
    static std::shared_ptr<AnimController> Load(const std::string& key);

private:
    // A base controller's copy with some states' clips swapped.
    static std::shared_ptr<AnimController> ParseOverride(const AnimFileReader& in, const Json& document);
};

}  // namespace engine
