// A downloaded geolocation answer into the country reader: it names a plain country (short,
// no control characters, no brackets or quotes) or nothing, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/promotion/PromotionLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto country = PromotionLists::CountryName(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!country) return 0;
    if (country->empty() || country->size() > PromotionLists::kMaxCountryLength) __builtin_trap();
    for (const char c : *country) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '"' || c == '{' || c == '}' || c == '[' || c == ']' || c == '\\') __builtin_trap();
    }
    return 0;
}
