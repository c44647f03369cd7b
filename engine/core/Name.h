#pragma once
// Interned names: method names are compared as small integers, so sending a message
// hashes its name once instead of once per component.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using NameId = uint32_t;

// The id of a name, adding it on first use. Ids are stable for the process.
NameId InternName(std::string_view name);
// The text of an interned id.
const std::string& NameText(NameId id);

}  // namespace engine
