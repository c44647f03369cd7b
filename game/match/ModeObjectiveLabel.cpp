/*
 * On each enable, picks the objective key for the selected mode and shows its translation on the
 * Text of the same object.
 */
#include "game/match/ModeObjectiveLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(ModeObjectiveLabel)

void ModeObjectiveLabel::Describe(engine::Schema<ModeObjectiveLabel>& s) {
    s.field("objectives", &ModeObjectiveLabel::objectives);
}

void ModeObjectiveLabel::OnEnable() {
    engine::Text* label = GetComponent<engine::Text>();
    const game_data* selection = game_data::Instance();
    if (!label || !selection) return;
    const int mode = selection->ModeNo;
    // Modes count from 1 and the list from 0: mode 2 reads objectives[1], while mode 0 or an empty
    // list leaves the text alone.
    if (mode < 1 || mode > static_cast<int>(objectives.size())) return;
    label->text = Language_Changer_Manager::Translate(objectives[static_cast<size_t>(mode - 1)]);
}
