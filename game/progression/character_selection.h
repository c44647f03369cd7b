#pragma once
// The fighter panel of the menu: one card and one model per fighter, numbered by fighter
// (element 0 of each array is never selected). Next and Prev page through the fighters,
// Buy spends the coins on the card's price label, Next (to level selection) stores the
// fighter on show as the selection and opens the level panel.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class characer_selection_env;

class character_selection : public engine::Behaviour {
    ALLEY_COMPONENT(character_selection, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> Characters;  // the fighter models on the panel
    std::vector<engine::Ref<engine::GameObject>> guns;        // the fighter cards
    engine::Ref<engine::GameObject> not_enough_coinobj;
    engine::Ref<engine::GameObject> LevelSelectionPanel;
    int total_characters = 3;
    int current_character = 1;
    engine::Ref<characer_selection_env> charac_env;

    // Shows the stored fighter's card and model, refreshes the coin labels and stores the fighter back.
    void OnEnable() override;
    void Start() override;
    // Hides every card and model.
    void OnDisable() override;

    void Next_CharacterBtn_Clicked();
    void Prev_CharacterBtn_Clicked();
    // coins_req holds the price label of the fighter on show.
    void buy_character(engine::GameObject* coins_req);
    // Goes on to level selection with the fighter on show selected.
    void next_pressed(engine::GameObject* obj);
    // The showroom shows the fighter on show (after the weapon panel or the coins message covered it).
    void make_character_enable();
    // Hides every card and model.
    void Disable_EveryThing();
    // Shows the card and model of the stored fighter.
    void Enable_EveryThing();
    // Shows only the stored fighter's card; it becomes the fighter on show.
    void activate_character();

private:
    // Shows the card and model of the fighter on show.
    void ShowCurrent();
};
