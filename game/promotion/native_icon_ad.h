#pragma once
// An icon-and-name tile on a menu panel that shows another of the maker's games, a new one
// every 3 seconds (real time), and opens its store page when pressed.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/promotion/Get_Data_From_Server.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class native_icon_ad : public engine::Behaviour {
    ALLEY_COMPONENT(native_icon_ad, Behaviour)

public:
    static constexpr float kRotateSeconds = 3.0f;

    engine::Ref<engine::RawImage> icon;  // children of the tile, hidden while their slot is empty
    engine::Ref<engine::Text> game_name;
    std::vector<PromoPicture> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    engine::Ref<Get_Data_From_Server> server_script;
    int rand = 0;

    // Copies the promoted games and starts the rotation (hides the tile when offline).
    void OnEnable() override;
    void OnDisable() override;

    void open_link();
    void open_sponsored_link();

private:
    engine::Routine Rotate();
};
