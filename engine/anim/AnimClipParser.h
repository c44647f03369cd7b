#pragma once
// Builds clips from their JSON files (format at the top of AnimClipParser.cpp).
#include <memory>
#include <string>

#include "engine/anim/AnimClip.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AnimClipParser {
public:
    // Throws ContentError naming file, JSON path and reason.
    static std::shared_ptr<AnimClip> Parse(const Json& document, const std::string& file);
    // The asset "anim/idle.clip" from content/anim/idle.clip.json.
    static std::shared_ptr<AnimClip> Load(const std::string& key);
};

}  // namespace engine
