// A downloaded promotion list into each of its readers: whatever the text, the readers
// write only slots 1.. that exist, and only trimmed, non-empty entries within the limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/promotion/PromotionLists.h"

namespace {

void Check(const std::vector<std::string>& slots, size_t size) {
    if (slots.size() != size || !slots[0].empty()) __builtin_trap();
    for (const std::string& s : slots) {
        if (s.size() > PromotionLists::kMaxEntryLength) __builtin_trap();
        if (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.back() == ' ' || s.back() == '\r')) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes pick the counts, so short and long slot arrays are both tried.
    const int count = data[0] % 12;
    const int first = data[1] % 12;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t slots = static_cast<size_t>(data[0] % 7) + 1;

    std::vector<std::string> links(slots), names(slots), top(slots), inst(slots);
    PromotionLists::FillNative(text, count, links, names);
    PromotionLists::FillTopGames(text, count, top);
    const int filled = PromotionLists::FillInstLinks(text, first, 8, count, inst);
    Check(links, slots);
    Check(names, slots);
    Check(top, slots);
    Check(inst, slots);
    if (filled < 0 || filled > count || static_cast<size_t>(filled) > slots - 1) __builtin_trap();
    (void)PromotionLists::StoreId(text);
    return 0;
}
