#pragma once
// The item store panel, shared by the main menu and the level. It sells medic kits (tab 1),
// instant power kills (tab 2) and butt kicks (tab 3) for coins; inside a level (a "Player"
// exists) play is frozen while the panel is open. Tabs and offers are numbered from 1.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/UiSprite.h"

class store_selection : public engine::Behaviour {
    ALLEY_COMPONENT(store_selection, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> power_panels;
    std::vector<engine::Ref<engine::GameObject>> medic_panels;
    std::vector<engine::Ref<engine::GameObject>> Butt_Kick_Panels;
    bool is_game_play = false;  // opened inside a level
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_power_pack = 0;
    int total_Butt_Kicks = 0;
    std::vector<engine::Ref<engine::GameObject>> Panels;  // the category tabs
    std::shared_ptr<engine::UiSprite> Selected_Sprite;
    std::shared_ptr<engine::UiSprite> Normal_Sprite;
    int previous_num = -1;  // the highlighted tab
    engine::Ref<engine::GameObject> not_enough_coinobj;  // shown a moment when an offer costs more than the coins

    void Start() override;
    // Freezes play inside a level, refreshes the counts and opens on tab 1.
    void OnEnable() override;
    // Play resumes at normal speed.
    void OnDisable() override;

    // Buy the offer whose buy button (carrying its purchase_meta) was clicked.
    void buy_medic_pack(engine::GameObject* obj_clicked);
    void buy_power_pack(engine::GameObject* obj_clicked);
    void buy_Butt_Kick(engine::GameObject* obj_clicked);
    // Highlights tab no and shows only that category's offers.
    void button_item_clicked(int no);
    // Shows only offer no of the power (or medic) category.
    void open_power(int no);
    void open_medic(int no);
    // Closes the panel.
    void back_pressed();
    // Caches the stored counts, refreshes every count label and, in a level, the HUD counters.
    void get_count_of_items();

private:
    // Seconds of real time the not-enough-coins message stays: play is frozen while the store is open.
    static constexpr float kNotEnoughCoinsSeconds = 1.5f;

    // Spends the offer's price on its items, stored under key; count is the cached count.
    void Buy(engine::GameObject* obj_clicked, const char* key, int& count);
    void SetTabSprite(int no, const std::shared_ptr<engine::UiSprite>& sprite) const;
    static void ShowOffers(const std::vector<engine::Ref<engine::GameObject>>& offers, bool on);
    static void ShowOffer(const std::vector<engine::Ref<engine::GameObject>>& offers, int no);
    static void Click();
    void ShowNotEnoughCoins(bool on) const;
    engine::Routine HideNotEnoughCoins();
};
