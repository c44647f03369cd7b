/*
 * Polls the scene for the end of a level and words it as a single line. Shown looks at the current
 * state each time it is called, and Fresh compares that with the previous call so a result is
 * reported once. The HUD and the notice are kept between calls once found, to spare a search each
 * frame.
 */
#include "game/app/LevelResult.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/HealthSystem.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/match/UnplayableModePanel.h"
#include "game/progression/game_data.h"

IngameGui* LevelResult::Hud() {
    if (!hud_) {
        if (engine::GameObject* g = engine::GameObject::FindWithTag("ingamegui")) hud_ = g->GetComponent<IngameGui>();
    }
    return hud_.get();
}

bool LevelResult::HasHud() { return Hud() != nullptr; }

// Over calls where Shown gives nothing, a line, the same line, nothing, a line, this returns the
// second and the fifth. It must also be called while no result is up, or showing_ stays set and
// the next level's line is swallowed.
std::optional<std::string> LevelResult::Fresh() {
    std::optional<std::string> line = Shown();
    const bool fresh = line && !showing_;
    showing_ = line.has_value();
    return fresh ? line : std::nullopt;
}

namespace {
// The health the player's fighter has left; none once it has fallen.
int HealthLeft() {
    const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    const HealthSystem* health = player ? player->GetComponent<HealthSystem>() : nullptr;
    return health ? health->CurrentHp : 0;
}
}  // namespace

std::optional<std::string> LevelResult::Shown() {
    // The scene is searched for the notice only in a mode that cannot be played and only until one
    // is found.
    if (!notice_ && !UnplayableModePanel::ModePlayable()) notice_ = engine::World::Current().FindObjectOfType<UnplayableModePanel>();
    if (const UnplayableModePanel* notice = notice_.get(); notice && notice->wentHome()) {
        const game_data* selection = game_data::Instance();
        return "RESULT: not playable yet, mode " + std::to_string(selection ? selection->ModeNo : 0);
    }
    if (!GameManager::is_game_ended) return std::nullopt;
    const IngameGui* hud = Hud();
    if (!hud || !hud->game_ended_bool) return std::nullopt;
    const bool won = hud->level_success_panel && hud->level_success_panel->activeInHierarchy();
    const bool lost = hud->level_fail_panel && hud->level_fail_panel->activeInHierarchy();
    // The end flags alone are not enough: until one of the panels is active there is no line.
    if (!won && !lost) return std::nullopt;
    // A loss credits nothing, though the level's coin roll has already been made.
    return "RESULT: " + std::string(won ? "won" : "lost") + ", time " + IngameGui::ResultTimeText(hud->time_remain) +
           ", kills " + std::to_string(hud->enemies_killed) + ", coins " + std::to_string(won ? hud->level_coins : 0) +
           ", level " + std::to_string(game_data::Instance()->level_no) + ", health " + std::to_string(won ? HealthLeft() : 0);
}
