#pragma once
// The weapon panel, opened over the fighter panel: one card and one name tab per weapon,
// numbered by weapon (element 0 of each array is never selected). The tab of the weapon
// on show wears the selected picture; Buy spends the coins on the card's price label.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSprite.h"

class Weapon_selection : public engine::Behaviour {
    ALLEY_COMPONENT(Weapon_selection, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> name_btns;  // the weapon name tabs
    std::shared_ptr<engine::UiSprite> name_red_image;        // a selected tab
    std::shared_ptr<engine::UiSprite> name_black_image;      // a tab not selected
    int total_weapons = 6;
    int current_weapon = 1;
    std::vector<engine::Ref<engine::GameObject>> guns;  // the weapon cards
    engine::Ref<engine::GameObject> not_enough_coinobj;
    engine::Ref<engine::GameObject> character_selection_panel;

    // Refreshes the coin labels, shows the stored weapon and stores it back as the selection.
    void OnEnable() override;

    void weapon_btn_click(int i);
    void next_weapon_btn_click();
    void prev_weapon_btn_click();
    // coins_req holds the price label of the weapon on show.
    void buy_weapon(engine::GameObject* coins_req);
    // Selects the weapon on show; obj is the button that wears the selected picture.
    void next_pressed(engine::GameObject* obj);
    // Closes the panel; the fighter panel's showroom comes back.
    void back_pressed();

private:
    // Shows only the stored weapon's card; it becomes the weapon on show.
    void ActivateStoredWeapon();
    // Only tab current_weapon wears the selected picture.
    void PaintTabs() const;
    static void Paint(engine::GameObject* tab, const std::shared_ptr<engine::UiSprite>& sprite);
};
