#pragma once
// An upgrade bar: the stored step of one stat of one item ("weapon_" + item + "_" + stat),
// drawn as a filled bar, with the price of the next step and a button to buy it. The
// fighter's "health" bar is the one play reads: its step multiplies the maximum health.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class inventory : public engine::Behaviour {
    ALLEY_COMPONENT(inventory, Behaviour)

public:
    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    engine::Ref<engine::Text> upgrade_price_text;
    engine::Ref<engine::GameObject> upgrade_btn;
    engine::Ref<engine::GameObject> not_enough_coinobj;
    engine::Ref<engine::Image> bar_image;
    std::vector<int> upgrade_prices;  // indexed by the step being bought
    std::string weapon_name;          // the saved key, formed when the bar wakes
    int next_invent_no = 0;           // the step the next purchase would reach

    // Forms the key and writes the first step when the key is absent.
    void Awake() override;
    // Fills the bar and shows the next step's price, or "UPGRADED" at the last step.
    void OnEnable() override;

    void upgrade_pressed();

private:
    void Fill();
};
