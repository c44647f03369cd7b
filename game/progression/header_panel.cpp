/*
 * Shows the saved rank and its bar, after writing starting values if no rank is saved yet.
 */
#include "game/progression/header_panel.h"

#include <string>

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;

ALLEY_TYPE(header_panel)
void header_panel::Describe(engine::Schema<header_panel>& s) {
    s.field("player_rank", &header_panel::player_rank).field("rank_bar", &header_panel::rank_bar);
}

void header_panel::Start() {
    // The rank key stands for all three entries: once it exists, none is reset. The defaults must
    // be written before the reads below, which would otherwise find nothing on a first visit.
    if (!PlayerPrefs::HasKey("current_rank")) {
        PlayerPrefs::SetInt("current_rank", 1);
        PlayerPrefs::SetFloat("percentage", 0.25f);
        PlayerPrefs::SetInt("rank_value", 0);
    }
    if (engine::Text* rank = player_rank.get()) rank->text = std::to_string(PlayerPrefs::GetInt("current_rank"));
    if (engine::Image* bar = rank_bar.get()) bar->SetFillAmount(PlayerPrefs::GetFloat("percentage"));
}
