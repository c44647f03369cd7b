#include "game/match/LevelNumberLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/Text.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(LevelNumberLabel)

void LevelNumberLabel::Describe(engine::Schema<LevelNumberLabel>& s) { s.field("format", &LevelNumberLabel::format); }

void LevelNumberLabel::OnEnable() {
    engine::Text* label = GetComponent<engine::Text>();
    const game_data* selection = game_data::Instance();
    if (!label || !selection) return;
    std::string text = format;
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(selection->level_no));
    label->text = text;
}
