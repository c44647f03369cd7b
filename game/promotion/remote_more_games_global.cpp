/*
 * Fetches a page for the account at start and again after each scene load, whatever the last fetch
 * brought, since no result is kept. Both routes go through FetchPage, which holds the platform
 * check and rebuilds the address each time.
 */
#include "game/promotion/remote_more_games_global.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "game/promotion/MoreGamesPage.h"

ALLEY_TYPE(remote_more_games_global)
void remote_more_games_global::Describe(engine::Schema<remote_more_games_global>& s) {
    using R = remote_more_games_global;
    s.field("account_name_is", &R::account_name_is).field("serverUrl", &R::serverUrl).field("account_string", &R::account_string);
}

void remote_more_games_global::Start() { FetchPage(); }

void remote_more_games_global::OnEnable() {
    // The handler captures this, so it must not outlive the enabled state; OnDisable removes it.
    engine::World::Current().scenes().sceneLoaded.Subscribe(this, [this](const std::string&) { FetchPage(); });
}

void remote_more_games_global::OnDisable() {
    engine::World::Current().scenes().sceneLoaded.Unsubscribe(this);
    engine::StopAllCoroutines(*this);
}

void remote_more_games_global::FetchPage() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
    if (auto prefix = MoreGamesPage::Prefix(account_name_is, true)) account_string = std::move(*prefix);
    serverUrl = MoreGamesPage::PageAddress(account_string);
    // A scene that loads during a fetch starts it afresh instead of leaving two running side by
    // side.
    engine::StopCoroutine(*this, "Fetch");
    engine::StartCoroutine(*this, MoreGamesPage::Fetch(serverUrl, nullptr), "Fetch");
}
