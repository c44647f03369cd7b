/*
 * Draws a random entry from arrays set in the scene and puts its picture, name and app id in place
 * together, repeating while the component is enabled. The arrays run in parallel, so one index
 * serves all three. The chosen id stays in pkg_id, which is what open_link reads at a press.
 */
#include "game/promotion/custom_ad_static.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/links.h"
#include "game/promotion/HouseAdSlots.h"
#include "game/promotion/PromotionConfig.h"

ALLEY_TYPE(custom_ad_static)
void custom_ad_static::Describe(engine::Schema<custom_ad_static>& s) {
    using C = custom_ad_static;
    s.field("icon", &C::icon)
        .field("game_name", &C::game_name)
        .field("game_images", &C::game_images)
        .field("game_names", &C::game_names)
        .field("games_links", &C::games_links)
        .field("pkg_id", &C::pkg_id)
        .method("open_link", &C::open_link)
        .method("open_sponsored_link", &C::open_sponsored_link);
}

void custom_ad_static::OnEnable() { engine::StartCoroutine(*this, Rotate(), "Rotate"); }

// Ends the loop so that the next OnEnable starts just one.
void custom_ad_static::OnDisable() { engine::StopAllCoroutines(*this); }

engine::Routine custom_ad_static::Rotate() {
    for (;;) {
        const int count = static_cast<int>(game_images.size());
        // The draw includes both ends: with 4 pictures it gives 0 to 3. The count is taken afresh
        // each turn.
        const int a = count > 0 ? engine::Random::IntInclusive(0, count - 1) : 0;
        const std::shared_ptr<engine::UiSprite> sprite = count > 0 ? game_images[static_cast<size_t>(a)] : nullptr;
        if (engine::GameObject* tile = icon.get()) {
            if (engine::Image* image = tile->GetComponent<engine::Image>()) image->sprite = sprite;
            // Only the child tile is switched off; the component's own object stays active and the
            // loop goes on to the next draw.
            tile->SetActive(sprite != nullptr);
        }
        if (engine::Text* name = game_name.get()) name->text = sprite ? HouseAdSlots::TextAt(game_names, a) : "";
        // Cleared when there is no picture, so a press cannot open a game that is not on show.
        pkg_id = sprite ? HouseAdSlots::TextAt(games_links, a) : "";
        co_await engine::WaitForSecondsRealtime{kRotateSeconds};
    }
}

void custom_ad_static::open_link() {
    if (!pkg_id.empty()) HouseAdSlots::Open(PromotionConfig::Get().androidStoreDetails + pkg_id);
}

void custom_ad_static::open_sponsored_link() { HouseAdSlots::Open(links::privacy_link()); }
