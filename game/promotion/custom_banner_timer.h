#pragma once
// The house banner: when the ad layer has no network banner it shows the maker's other
// games, a new one every 3 seconds (real time, so it also turns on the frozen start and
// pause screens), with a button to the game's store page.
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

class custom_banner_timer : public engine::Behaviour {
    ALLEY_COMPONENT(custom_banner_timer, Behaviour)

public:
    static constexpr float kRotateSeconds = 3.0f;

    engine::Ref<engine::GameObject> banner_obj;  // a child: hiding it keeps the rotation's owner alive
    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Text> game_name;
    std::vector<PromoPicture> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    int rand = 0;
    engine::Ref<Get_Data_From_Server> server_script;

    // Tags the object "custom_banner_timer" and starts the banner.
    void Awake() override;
    // Listens to the ad layer's banner events and starts the banner.
    void OnEnable() override;
    void OnDisable() override;
    // Copies the promoted games of the lists, or hides the banner when offline.
    void Start() override;

    // Shows the banner and starts its rotation (hidden instead when offline).
    void on_btn_banner();
    void open_link();
    // Hides the banner and stops its rotation.
    void close_btn_banner();

private:
    engine::Routine Rotate();
    void CopyGames();

    bool rotating_ = false;
};
