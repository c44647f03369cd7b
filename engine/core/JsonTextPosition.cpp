/*
 * Finds lines and keys by plain text search, without parsing.
 */
#include "engine/core/JsonTextPosition.h"

#include <algorithm>
#include <string>

namespace engine {

int JsonTextPosition::LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

size_t JsonTextPosition::KeyOffset(std::string_view text, std::string_view key, size_t from) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    const size_t at = text.find(quoted, from);
    return at == std::string_view::npos ? from : at;
}

}  // namespace engine
