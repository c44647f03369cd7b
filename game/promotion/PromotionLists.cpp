/*
 * Cuts downloaded text into entries and places them in slot arrays that the caller has already
 * sized, counting slots from 1. The three Fill functions share Split and differ in how an entry's
 * position maps to a slot; none of them resizes an array. The country answer takes a separate
 * path: a nesting check, a parse without exceptions, then checks on the name itself.
 */
#include "game/promotion/PromotionLists.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace PromotionLists {

namespace {

// Line breaks at an entry's ends go too: a list read at commas only keeps them inside its
// entries, and a link that starts with one opens nothing.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns a view into the same text, so the caller must copy what it keeps.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// A slot beyond the array is dropped silently, which lets a long list meet a short array.
void Put(std::vector<std::string>& slots, size_t slot, const std::string& value) {
    if (slot < slots.size()) slots[slot] = value;
}

// A country answer is one flat object; refusing deep nesting before parsing keeps a
// hostile answer from costing more than its size.
bool ShallowEnough(std::string_view text) {
    constexpr int kMaxDepth = 16;
    int depth = 0;
    for (const char c : text) {
        if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) return false;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // Closers at depth 0 are ignored, so leading "]" characters cannot push the count
            // below zero and buy extra nesting.
            --depth;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, bool atLineBreaks) {
    std::vector<std::string> entries;
    size_t start = 0;
    // Runs one step past the last character so that the final entry is closed without a trailing
    // comma: "a, b,,c" gives a, b and c.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != ',' && !(atLineBreaks && (text[i] == '\n' || text[i] == '\r'))) continue;
        const std::string_view entry = Trim(text.substr(start, i - start));
        if (!entry.empty() && entry.size() <= kMaxEntryLength) entries.emplace_back(entry);
        start = i + 1;
    }
    return entries;
}

void FillNative(std::string_view text, int count, std::vector<std::string>& links, std::vector<std::string>& names) {
    const std::vector<std::string> entries = Split(text, true);
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    for (size_t i = 0; i < n && i < entries.size(); ++i) Put(links, i + 1, entries[i]);
    // Names begin at entry n whatever the links held: with count 2, entries 0 and 1 are links, and
    // entries 2 and 3 are the names for slots 1 and 2.
    for (size_t i = 0; i < n && n + i < entries.size(); ++i) Put(names, i + 1, entries[n + i]);
}

void FillTopGames(std::string_view text, int count, std::vector<std::string>& links) {
    const std::vector<std::string> entries = Split(text, false);
    for (size_t i = 0; static_cast<int>(i) < count && i < entries.size(); ++i) Put(links, i + 1, entries[i]);
}

int FillInstLinks(std::string_view text, int firstPicture, int totalPictures, int slots, std::vector<std::string>& links) {
    if (totalPictures <= 0 || firstPicture < 1 || firstPicture > totalPictures) return 0;
    const std::vector<std::string> entries = Split(text, true);
    int filled = 0;
    for (int k = 1; k <= slots; ++k) {
        // With firstPicture 4 and totalPictures 5, slots 1, 2 and 3 take entries 3, 4 and 0, that
        // is pictures 4, 5 and 1.
        const size_t entry = static_cast<size_t>((firstPicture - 1 + k - 1) % totalPictures);
        // Skips instead of stopping, because a later slot may wrap round to an entry the list does
        // have.
        if (entry >= entries.size() || static_cast<size_t>(k) >= links.size()) continue;
        links[static_cast<size_t>(k)] = entries[entry];
        ++filled;
    }
    return filled;
}

std::optional<std::string> CountryName(std::string_view answer) {
    if (!ShallowEnough(answer)) return std::nullopt;
    // Parsed in the answer's own member order: the country name is the second member.
    const auto doc = nlohmann::ordered_json::parse(answer.begin(), answer.end(), nullptr, false);
    // Text that fails to parse gives a discarded value instead of an exception, and that is not an
    // object either.
    if (!doc.is_object() || doc.size() < 2) return std::nullopt;
    const auto second = std::next(doc.begin());
    if (!second->is_string()) return std::nullopt;
    const std::string name = second->get<std::string>();
    if (name.empty() || name.size() > kMaxCountryLength) return std::nullopt;
    for (const char c : name) {
        // Without the unsigned cast, bytes of accented letters could be negative and would be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '{' || c == '}' || c == '[' || c == ']' || c == '\\' || c == '"') return std::nullopt;
    }
    return name;
}

std::string_view StoreId(std::string_view link) {
    const size_t eq = link.find('=');
    return eq == std::string_view::npos ? std::string_view() : link.substr(eq + 1);
}

}  // namespace PromotionLists
