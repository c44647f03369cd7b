/*
 * Gives each distinct name a small integer, which is its index in one process-wide list that only
 * grows.
 */
#include "engine/core/Name.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Names {
    std::deque<std::string> texts;  // deque: references stay valid as it grows
    // The transparent hash and equal_to let find take a string_view without building a string.
    std::unordered_map<std::string, NameId, Hash, std::equal_to<>> ids;
};

Names& Table() {
    static Names names;
    return names;
}
}  // namespace

NameId InternName(std::string_view name) {
    Names& t = Table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    const NameId id = static_cast<NameId>(t.texts.size());
    t.texts.emplace_back(name);
    t.ids.emplace(t.texts.back(), id);
    return id;
}

// An id that InternName never returned throws std::out_of_range.
const std::string& NameText(NameId id) { return Table().texts.at(id); }

}  // namespace engine
