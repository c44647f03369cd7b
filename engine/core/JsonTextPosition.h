#pragma once
// Lines of a JSON text for messages about hand-edited files: JSON readers keep no
// positions, so a problem is placed by where its key is written.
#include <cstddef>
#include <string_view>

namespace engine {

class JsonTextPosition {
public:
    // The 1-based line of a byte offset.
    static int LineAt(std::string_view text, size_t offset);
    // The offset of the first "key" at or after from; from itself when it is not there.
    static size_t KeyOffset(std::string_view text, std::string_view key, size_t from = 0);
};

}  // namespace engine
