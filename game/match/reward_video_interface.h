#pragma once
// A watch-a-video button: plays a rewarded video and, when it was watched to the end,
// doubles the level's coins (result screen) or pays a fixed or random coin reward.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class IngameGui;

class reward_video_interface : public engine::Behaviour {
    ALLEY_COMPONENT(reward_video_interface, Behaviour)

public:
    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10;
    engine::Ref<engine::GameObject> panel_to_enable_for_reward;
    engine::Ref<engine::Text> coins_text;
    engine::Ref<IngameGui> ingameGUI_script;

    // On phones the button hides itself while no rewarded video is ready.
    void OnEnable() override;
    void Start() override;

    void double_coins_pressed();
    void panel_close_button();
    // The video closed: pays only when it was watched to the end.
    void CompleteMethod(bool completed, const std::string& advertiser);

private:
    void HideUnlessVideoReady();
};
