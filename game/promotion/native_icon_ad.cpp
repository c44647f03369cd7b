/*
 * While the tile is enabled, a coroutine keeps drawing a slot number and shows the picture and
 * name of that slot. OnEnable copies the entries from the server component before it starts the
 * coroutine, so the lists do not change until the tile is enabled again. The number drawn stays in
 * rand, which is how a press opens the link that belongs to the game on screen.
 */
#include "game/promotion/native_icon_ad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/progression/links.h"
#include "game/promotion/HouseAdSlots.h"

ALLEY_TYPE(native_icon_ad)
void native_icon_ad::Describe(engine::Schema<native_icon_ad>& s) {
    using N = native_icon_ad;
    s.field("icon", &N::icon)
        .field("game_name", &N::game_name)
        .field("game_names", &N::game_names)
        .field("games_links", &N::games_links)
        .field("server_script", &N::server_script)
        .field("rand", &N::rand)
        .method("open_link", &N::open_link)
        .method("open_sponsored_link", &N::open_sponsored_link);
}

void native_icon_ad::OnEnable() {
    if (!engine::Reachability::isInternetReachable()) {
        // Offline the tile goes off before a rotation starts, and nothing in this class switches
        // it on again.
        gameObject().SetActive(false);
        return;
    }
    server_script = Get_Data_From_Server::Find();
    // With no server the lists keep what they held, and the rotation starts all the same.
    if (const Get_Data_From_Server* server = server_script.get()) {
        HouseAdSlots::CopyNativeEntries(*server, game_images, games_links, game_names);
    }
    engine::StartCoroutine(*this, Rotate(), "Rotate");
}

void native_icon_ad::OnDisable() { engine::StopAllCoroutines(*this); }

engine::Routine native_icon_ad::Rotate() {
    for (;;) {
        // Both ends are included, so the slots run from 1 to 5, and the same slot can come up
        // twice in a row.
        rand = engine::Random::IntInclusive(1, 5);
        if (icon && game_name) {
            HouseAdSlots::Show(icon.get(), game_name.get(), HouseAdSlots::PictureAt(game_images, rand),
                               HouseAdSlots::TextAt(game_names, rand));
        } else if (engine::Application::isDevelopmentBuild()) {
            engine::Log::Info("Icon or game name " + gameObject().name + " is not assigned");
        }
        co_await engine::WaitForSecondsRealtime{kRotateSeconds};
    }
}

void native_icon_ad::open_link() { HouseAdSlots::Open(HouseAdSlots::TextAt(games_links, rand)); }

void native_icon_ad::open_sponsored_link() { HouseAdSlots::Open(links::privacy_link()); }
