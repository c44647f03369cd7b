/*
 * Shows the portrait and name of the fighter currently selected in game_data. Awake caches the
 * Image first, since the shared routine writes the sprite through it; OnEnable and Start run that
 * routine again, so a selection changed while the object was disabled appears when it returns.
 */
#include "game/match/Ingame_Player_Image_Name.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(Ingame_Player_Image_Name)
void Ingame_Player_Image_Name::Describe(engine::Schema<Ingame_Player_Image_Name>& s) {
    s.field("Players_Images", &Ingame_Player_Image_Name::Players_Images);
    s.field("Players_Names", &Ingame_Player_Image_Name::Players_Names);
    s.field("Player_Name_Text", &Ingame_Player_Image_Name::Player_Name_Text);
    s.field("character_number", &Ingame_Player_Image_Name::character_number, engine::NumberRange::AtLeast(0));
}

void Ingame_Player_Image_Name::Awake() {
    _image_Component = GetComponent<engine::Image>();
    ShowSelectedFighter();
}

void Ingame_Player_Image_Name::OnEnable() { ShowSelectedFighter(); }

void Ingame_Player_Image_Name::Start() { ShowSelectedFighter(); }

void Ingame_Player_Image_Name::ShowSelectedFighter() {
    // Entry 1 of both lists and the label must be set, or the routine leaves before changing
    // anything, character_number included.
    const bool complete = Players_Images.size() > 1 && Players_Images[1] && Players_Names.size() > 1 &&
                          !Players_Names[1].empty() && Player_Name_Text;
    if (!complete) return;
    character_number = game_data::Instance()->get_ist_character_no();
    const auto n = static_cast<size_t>(character_number);
    // A fighter number past either list (a newer save than this scene) keeps the portrait.
    if (character_number < 0 || n >= Players_Images.size() || n >= Players_Names.size()) return;
    // Without an Image the name is still written.
    if (engine::Image* image = _image_Component.get()) image->sprite = Players_Images[n];
    Player_Name_Text->text = Players_Names[n];
}
