/*
 * Shows a full-screen picture when the ad layer raises its interstitial event, and opens the
 * matching link when pressed. Show_Custom_Interstitial picks a slot, refreshes it from the
 * download component and remembers its number in random_number_for_links; open_game later reads
 * the link under that same number. Pictures and links are parallel lists, so both must change
 * together.
 */
#include "game/promotion/Custom_Interstitial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Reachability.h"
#include "engine/ui/RawImage.h"
#include "game/progression/links.h"
#include "game/promotion/HouseAdSlots.h"

ALLEY_TYPE(Custom_Interstitial)
void Custom_Interstitial::Describe(engine::Schema<Custom_Interstitial>& s) {
    using C = Custom_Interstitial;
    s.field("inst_bg", &C::inst_bg)
        .field("TimerImageObj", &C::TimerImageObj)
        .field("links", &C::links)
        .field("server_obj", &C::server_obj)
        .field("random_number_for_links", &C::random_number_for_links)
        .method("Show_Custom_Interstitial", &C::Show_Custom_Interstitial)
        .method("open_game", &C::open_game)
        .method("close_btn", &C::close_btn)
        .method("open_privacy", &C::open_privacy);
}

void Custom_Interstitial::Start() {
    random_number_for_links = Get_Data_From_Server::inst_random_no;
    close_btn();
    server_obj = Get_Data_From_Server::Find();
}

void Custom_Interstitial::OnEnable() {
    server_obj = Get_Data_From_Server::Find();
    engine::AdMediator::On_Show_Custom_Interstitial.Subscribe(this, [this] { Show_Custom_Interstitial(); });
}

// Unsubscribing matters because the handler captures this; the event must not call it once the
// component is disabled.
void Custom_Interstitial::OnDisable() { engine::AdMediator::On_Show_Custom_Interstitial.Unsubscribe(this); }

void Custom_Interstitial::Show_Custom_Interstitial() {
    if (!engine::Reachability::isInternetReachable()) {
        close_btn();
        return;
    }
    // The slot is the number of pictures that have arrived: after three arrivals it is 3. A count
    // of 5 is replaced by a random slot from 1 to 4.
    int k = Get_Data_From_Server::inst_counter;
    if (k == 5) k = engine::Random::IntInclusive(1, 4);
    random_number_for_links = k;
    if (inst_images.size() < kSlots) inst_images.resize(kSlots);
    if (links.size() < kSlots) links.resize(kSlots);
    const auto slot = static_cast<size_t>(k);
    if (const Get_Data_From_Server* server = server_obj.get(); server && slot < kSlots) {
        const std::string link = server->get_inst_link(k);
        PromoPicture picture = server->get_inst_image(k);
        // Picture and link are replaced as a pair or not at all, so a slot that fails this test
        // keeps its earlier contents.
        if (!link.empty() && picture && !HouseAdSlots::IsOwnGame(link)) {
            links[slot] = link;
            inst_images[slot] = std::move(picture);
        }
    }
    const PromoPicture picture = HouseAdSlots::PictureAt(inst_images, k);
    if (!picture) {
        engine::Log::Info("Promotion: no interstitial picture in slot " + std::to_string(k) + ", the house interstitial stays closed");
        close_btn();
        return;
    }
    if (engine::GameObject* timer = TimerImageObj.get()) timer->SetActive(true);
    if (engine::RawImage* bg = inst_bg.get()) {
        bg->texture = picture;
        bg->gameObject().SetActive(true);
    }
}

// An empty link opens nothing, but the interstitial closes all the same.
void Custom_Interstitial::open_game() {
    HouseAdSlots::Open(HouseAdSlots::TextAt(links, random_number_for_links));
    close_btn();
}

void Custom_Interstitial::close_btn() {
    if (engine::RawImage* bg = inst_bg.get()) bg->gameObject().SetActive(false);
}

void Custom_Interstitial::open_privacy() { HouseAdSlots::Open(links::privacy_link()); }
