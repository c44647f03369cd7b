/*
 * Hands a title, a subject and a text ending in the game's link to the share service, with an
 * on-screen notice on platforms other than Android. The notice is timed through hideAt_, the real
 * time at which Update switches it off; a negative value means that none is waiting to be hidden.
 */
#include "game/progression/GameShare.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/Share.h"
#include "engine/time/Time.h"
#include "game/progression/links.h"

ALLEY_TYPE(GameShare)
void GameShare::Describe(engine::Schema<GameShare>& s) {
    s.field("notice", &GameShare::notice)
        .field("shown_seconds", &GameShare::shown_seconds, engine::NumberRange::AtLeast(0))
        .method("share", &GameShare::share);
}

void GameShare::share() {
    const std::string text = kTextStart + links::rate_us_link();
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        engine::Log::Info("share call start");
        engine::Share::ShareText(links::share_title(), kSubject, text);
        engine::Log::Info("share call end");
        return;
    }
    engine::Share::ShareText(links::share_title(), kSubject, text);
    if (engine::GameObject* shown = notice.get()) {
        shown->SetActive(true);
        // Sharing again while the notice is up moves this time on, so the notice stays for
        // shown_seconds after the last share.
        hideAt_ = engine::Time::realtimeSinceStartup() + shown_seconds;
    }
}

void GameShare::Update() {
    if (hideAt_ < 0.0f || engine::Time::realtimeSinceStartup() < hideAt_) return;
    hideAt_ = -1.0f;
    if (engine::GameObject* shown = notice.get()) shown->SetActive(false);
}

GameShare* GameShare::Find() {
    const auto found = engine::World::Current().FindObjectsOfType<GameShare>();
    return found.empty() ? nullptr : found.front();
}
