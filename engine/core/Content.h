#pragma once
// Where content files live (content/ of the source tree unless set) and reading them.
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

class Content {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root + "/" + relative.
    static std::string Path(std::string_view relative);
    // Parses a JSON file; a missing or malformed file throws ContentError with the file.
    static Json ReadJson(const std::string& file);
    static bool Exists(const std::string& file);
};

}  // namespace engine
