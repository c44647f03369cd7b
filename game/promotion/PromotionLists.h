#pragma once
// Readers of what the promotion servers send: the link lists, the country answer and the
// store links inside them. The text comes from outside, so every reader accepts anything,
// fills only the slots it can fill and leaves the rest as they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PromotionLists {

// Longer entries are no store link or game name and are dropped with the empty ones.
inline constexpr size_t kMaxEntryLength = 1024;
// A country name longer than this, or with control characters or brackets, is no
// country name.
inline constexpr size_t kMaxCountryLength = 64;

// The entries of a list: split at commas, and at line breaks too when asked; white space
// around an entry is trimmed, empty and overlong entries dropped.
std::vector<std::string> Split(std::string_view text, bool atLineBreaks);

// The native list: `count` store links, then `count` game names, into slots 1..count.
void FillNative(std::string_view text, int count, std::vector<std::string>& links, std::vector<std::string>& names);

// The whole interstitial list, read at commas only, into slots 1..count.
void FillTopGames(std::string_view text, int count, std::vector<std::string>& links);

// The interstitial links of the pictures fetched in this run: slot k belongs to picture
// firstPicture + k - 1, wrapping from totalPictures to 1, for k = 1..slots. A picture
// the list has no entry for keeps its slot empty, so no picture opens another game's
// link. Returns the number of slots filled.
int FillInstLinks(std::string_view text, int firstPicture, int totalPictures, int slots, std::vector<std::string>& links);

// The country name of a geolocation answer: a JSON object whose first two members are
// the country code and name (the second member's text). Nothing when the answer is no
// such object, or the name is empty, overlong or has control characters or brackets.
std::optional<std::string> CountryName(std::string_view answer);

// The app id of a promoted store link: the text after its first "=" ("" without one).
std::string_view StoreId(std::string_view link);

}  // namespace PromotionLists
