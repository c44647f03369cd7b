#pragma once
// The house interstitial: when the ad layer has no network interstitial it fills the
// screen with a downloaded picture of another of the maker's games; a press opens that
// game's store page. Without a picture it stays closed.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/promotion/Get_Data_From_Server.h"

namespace engine {
class RawImage;
}

class Custom_Interstitial : public engine::Behaviour {
    ALLEY_COMPONENT(Custom_Interstitial, Behaviour)

public:
    // Slots 1..4 of the downloaded interstitials, and slot 5 of the rule below.
    static constexpr int kSlots = 6;

    engine::Ref<engine::RawImage> inst_bg;  // its object is the whole interstitial, a child of this one
    engine::Ref<engine::GameObject> TimerImageObj;
    std::vector<PromoPicture> inst_images;
    std::vector<std::string> links;
    engine::Ref<Get_Data_From_Server> server_obj;
    int random_number_for_links = 0;

    void Start() override;
    // Listens to the ad layer's interstitial event.
    void OnEnable() override;
    void OnDisable() override;

    void Show_Custom_Interstitial();
    // Opens the shown game's store page and closes.
    void open_game();
    void close_btn();
    void open_privacy();
};
