/*
 * Turns an account's link-page prefix into the address of one of its pages, downloads that page
 * and, if its text passes as a store address, writes it over the shared second more-games link.
 * Fetch takes a finished address and leaves the judging of the body to LinkOf. On any failure the
 * link keeps its former value, and the callback, if there is one, gets false.
 */
#include "game/promotion/MoreGamesPage.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PrintableText.h"
#include "engine/services/Reachability.h"
#include "engine/services/UrlOpener.h"
#include "game/progression/links.h"
#include "game/promotion/PromotionConfig.h"

namespace MoreGamesPage {

namespace {
constexpr size_t kMaxPageBytes = 4096;
}  // namespace

std::optional<std::string> Prefix(std::string_view account, bool global) {
    for (const PromotionAccount& a : PromotionConfig::Get().accounts) {
        if (a.name == account) return global ? a.moreGamesGlobal : a.moreGamesLocal;
    }
    return std::nullopt;
}

std::string PageAddress(const std::string& prefix) { return prefix + std::to_string(engine::Random::IntInclusive(1, 3)) + ".html"; }

std::optional<std::string> LinkOf(std::string_view page) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!page.empty() && space(page.front())) page.remove_prefix(1);
    while (!page.empty() && space(page.back())) page.remove_suffix(1);
    // The length is measured after trimming, so a 1024-character address followed by a line break
    // still passes.
    if (page.empty() || page.size() > 1024 || !engine::UrlOpener::IsAllowed(page)) return std::nullopt;
    return std::string(page);
}

// Both parameters are taken by value because the routine is suspended during the download and may
// outlive the caller's own strings.
engine::Routine Fetch(std::string url, std::function<void(bool replaced)> done) {
    engine::HttpRequest request;
    if (engine::Reachability::isInternetReachable()) {
        engine::HttpOptions options;
        options.timeoutSeconds = PromotionConfig::Get().timeoutSeconds;
        options.maxBodyBytes = kMaxPageBytes;
        request = engine::HttpClient::Shared().Get(url, options);
    }
    // request lives in the coroutine frame, so the captured reference stays valid across the wait.
    co_await engine::WaitUntil{[&request] { return request.isDone(); }};
    std::optional<std::string> link;
    if (request.result().ok) link = LinkOf(request.result().body);
    if (link) {
        links::more_games_link1() = *link;
    } else {
        engine::Log::Info("Promotion: more-games page " + engine::PrintableText(url) + " not used: " +
                          (request.result().ok ? std::string("no store address in it") : request.result().error));
    }
    if (done) done(link.has_value());
}

}  // namespace MoreGamesPage
