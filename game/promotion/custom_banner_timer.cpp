/*
 * Rotates through the promoted games copied from the server object, hiding the banner on turns
 * that have no picture. Waking, enabling, Start and the ad layer's show event all lead to
 * on_btn_banner, which restarts the rotation; the hide event leads to close_btn_banner, which ends
 * it. The current slot number in rand links the picture on show with the link a press opens.
 */
#include "game/promotion/custom_banner_timer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/promotion/HouseAdSlots.h"

ALLEY_TYPE(custom_banner_timer)
void custom_banner_timer::Describe(engine::Schema<custom_banner_timer>& s) {
    using B = custom_banner_timer;
    s.field("banner_obj", &B::banner_obj)
        .field("icon", &B::icon)
        .field("game_name", &B::game_name)
        .field("game_names", &B::game_names)
        .field("games_links", &B::games_links)
        .field("rand", &B::rand)
        .field("server_script", &B::server_script)
        .method("on_btn_banner", &B::on_btn_banner)
        .method("open_link", &B::open_link)
        .method("close_btn_banner", &B::close_btn_banner);
}

void custom_banner_timer::Awake() {
    gameObject().SetTag("custom_banner_timer");
    on_btn_banner();
}

void custom_banner_timer::OnEnable() {
    server_script = Get_Data_From_Server::Find();
    // The handlers capture this, so OnDisable must remove both before the component goes away.
    engine::AdMediator::On_Hide_Custom_Banner.Subscribe(this, [this] { close_btn_banner(); });
    engine::AdMediator::On_Show_Custom_Banner.Subscribe(this, [this] { on_btn_banner(); });
    on_btn_banner();
}

void custom_banner_timer::OnDisable() {
    engine::AdMediator::On_Hide_Custom_Banner.Unsubscribe(this);
    engine::AdMediator::On_Show_Custom_Banner.Unsubscribe(this);
}

void custom_banner_timer::Start() {
    // Offline the lists are not copied here; a later on_btn_banner copies them once there is a
    // connection.
    if (!engine::Reachability::isInternetReachable()) {
        close_btn_banner();
        return;
    }
    server_script = Get_Data_From_Server::Find();
    CopyGames();
    // The banner was started on waking, before it had any games: show one now rather than
    // an empty slot for the first turn.
    if (rotating_) on_btn_banner();
}

void custom_banner_timer::CopyGames() {
    if (const Get_Data_From_Server* server = server_script.get()) {
        HouseAdSlots::CopyNativeEntries(*server, game_images, games_links, game_names);
    }
}

void custom_banner_timer::on_btn_banner() {
    // Stopping first keeps repeated calls, as from Awake and then OnEnable, from leaving two
    // rotations running.
    engine::StopAllCoroutines(*this);
    rotating_ = false;
    if (!engine::Reachability::isInternetReachable()) {
        if (engine::GameObject* banner = banner_obj.get()) banner->SetActive(false);
        return;
    }
    // Before its first frame the object may not be live yet; it starts itself when it is.
    if (!isActiveAndEnabled()) return;
    // Pictures that arrived since the last showing join the rotation.
    CopyGames();
    // Gives open_link a slot within range even before Rotate makes its own draw.
    rand = engine::Random::IntInclusive(1, 5);
    engine::StartCoroutine(*this, Rotate(), "Rotate");
    rotating_ = true;
}

engine::Routine custom_banner_timer::Rotate() {
    for (;;) {
        rand = engine::Random::IntInclusive(1, 5);
        // Slots count from 1. If only slots 1 and 2 hold pictures, a draw of 4 gets an empty
        // picture, Show returns false and the banner stays hidden until the next draw.
        const bool shown = HouseAdSlots::Show(icon.get(), game_name.get(), HouseAdSlots::PictureAt(game_images, rand),
                                              HouseAdSlots::TextAt(game_names, rand));
        if (engine::GameObject* banner = banner_obj.get()) {
            banner->SetActive(shown);
        } else if (engine::Application::isDevelopmentBuild()) {
            engine::Log::Error("Banner obj not assigned");
        }
        co_await engine::WaitForSecondsRealtime{kRotateSeconds};
    }
}

// Reads the slot drawn last, so the link belongs to the game on show.
void custom_banner_timer::open_link() { HouseAdSlots::Open(HouseAdSlots::TextAt(games_links, rand)); }

void custom_banner_timer::close_btn_banner() {
    engine::StopAllCoroutines(*this);
    // Start looks at this flag, so a banner closed before Start runs is not opened again by it.
    rotating_ = false;
    if (engine::GameObject* banner = banner_obj.get()) banner->SetActive(false);
}
