#pragma once
// Reads content/audio/<name>.json into a SoundDefinition. Every fault (syntax, unknown
// key, wrong type, value out of range) throws ContentError with file and path.
#include <string>
#include <string_view>

#include "engine/audio/SoundDefinition.h"

namespace engine {

class SoundDefinitionParser {
public:
    // Reads and parses a file; the sound is named after the file's stem.
    static SoundDefinition ParseFile(const std::string& path);
    // Parses text; `file` labels errors, `name` names the sound.
    static SoundDefinition Parse(std::string_view text, const std::string& file, const std::string& name);
};

}  // namespace engine
