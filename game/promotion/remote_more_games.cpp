/*
 * Builds a page address from the account and fetches it in a coroutine named "Fetch". Start makes
 * the first attempt; its callback sets can_fetch_url when nothing was replaced, and the scene
 * handler tries again only while that flag is set. Disabling the component ends both the
 * subscription and a fetch in progress.
 */
#include "game/promotion/remote_more_games.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "game/promotion/MoreGamesPage.h"

ALLEY_TYPE(remote_more_games)
void remote_more_games::Describe(engine::Schema<remote_more_games>& s) {
    using R = remote_more_games;
    s.field("account_name_is", &R::account_name_is)
        .field("serverUrl", &R::serverUrl)
        .field("account_string", &R::account_string)
        .field("can_fetch_url", &R::can_fetch_url)
        .field("once_in_life", &R::once_in_life);
}

void remote_more_games::Start() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
    FetchPage();
}

void remote_more_games::OnEnable() {
    // The handler captures this, so OnDisable has to remove it under the same key.
    engine::World::Current().scenes().sceneLoaded.Subscribe(this, [this](const std::string&) {
        if (can_fetch_url && engine::Application::platform() == engine::RuntimePlatform::Android) FetchPage();
    });
}

void remote_more_games::OnDisable() {
    engine::World::Current().scenes().sceneLoaded.Unsubscribe(this);
    engine::StopAllCoroutines(*this);
}

void remote_more_games::FetchPage() {
    // When no prefix comes back, account_string keeps its present value and the address is built
    // from that.
    if (auto prefix = MoreGamesPage::Prefix(account_name_is, false)) account_string = std::move(*prefix);
    serverUrl = MoreGamesPage::PageAddress(account_string);
    if (once_in_life) {
        once_in_life = false;
    } else {
        // An earlier fetch may still be running, and two at once would both write can_fetch_url.
        engine::StopCoroutine(*this, "Fetch");
    }
    engine::StartCoroutine(*this, MoreGamesPage::Fetch(serverUrl, [this](bool replaced) { can_fetch_url = !replaced; }), "Fetch");
}
