/*
 * Switches every panel in the list off, then switches on the one the counter points at and moves
 * the counter on.
 */
#include "game/promotion/more_games.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"

ALLEY_TYPE(more_games)
void more_games::Describe(engine::Schema<more_games>& s) { s.field("games_panels", &more_games::games_panels); }

void more_games::Start() { ShowNext(); }
void more_games::OnEnable() { ShowNext(); }

void more_games::ShowNext() {
    if (games_panels.empty()) return;
    // Lists of different lengths share this counter, so it is brought into range before use: with
    // 3 panels, 3 becomes 0.
    if (counter < 0 || counter >= static_cast<int>(games_panels.size())) counter = 0;
    for (const auto& panel : games_panels) {
        if (engine::GameObject* p = panel.get()) p->SetActive(false);
    }
    if (engine::GameObject* shown = games_panels[static_cast<size_t>(counter)].get()) shown->SetActive(true);
    ++counter;
}
