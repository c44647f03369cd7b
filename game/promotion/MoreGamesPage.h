#pragma once
// The more-games link pages of the promotion server: a page holds one store address as
// plain text, which replaces the second more-games link. Shared by the two fetchers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/Coroutine.h"

namespace MoreGamesPage {

// The link-page prefix of the named account, global or local server; nothing for a name
// outside the configured accounts.
std::optional<std::string> Prefix(std::string_view account, bool global);

// prefix + a random page number 1..3 + ".html".
std::string PageAddress(const std::string& prefix);

// The store address a page holds: its text with surrounding white space trimmed, if that
// is an address the link opener accepts. A page is outside input and becomes a link the
// player opens, so anything else is refused.
std::optional<std::string> LinkOf(std::string_view page);

// Fetches the page and, when it holds an address, makes it the second more-games link;
// then reports whether it did.
engine::Routine Fetch(std::string url, std::function<void(bool replaced)> done);

}  // namespace MoreGamesPage
