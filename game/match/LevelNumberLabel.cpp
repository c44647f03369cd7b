/*
 * On each enable, writes the selected level's number into the Text on the same object, passing the
 * format through the localisation manager; without a Text or a game_data instance it changes
 * nothing.
 */
#include "game/match/LevelNumberLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(LevelNumberLabel)

void LevelNumberLabel::Describe(engine::Schema<LevelNumberLabel>& s) { s.field("format", &LevelNumberLabel::format); }

void LevelNumberLabel::OnEnable() {
    engine::Text* label = GetComponent<engine::Text>();
    const game_data* selection = game_data::Instance();
    if (!label || !selection) return;
    label->text = Language_Changer_Manager::Format(format, std::to_string(selection->level_no));
}
