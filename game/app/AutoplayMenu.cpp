#include "game/app/AutoplayMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuNavigation.h"
#include "game/progression/game_data.h"
#include "game/progression/loading_text.h"
#include "game/progression/mission_sel_locking.h"

namespace {

// Looking at a screen before pressing, and again when a press did not take.
constexpr double kLookSeconds = 0.6;
// A result button covered this long (a prompt over the panel) is pressed directly.
constexpr double kCoveredSeconds = 3.0;

}  // namespace

AutoplayMenu::AutoplayMenu(MenuChoice choice) : choice_(choice), nextLevel_(choice.level) {}

engine::Button* AutoplayMenu::Find(engine::World& world, std::string_view method, std::optional<int> arg, bool reachable) {
    world.FindObjectsOfType(buttons_);
    return Pick(method, arg, reachable);
}

engine::Button* AutoplayMenu::Pick(std::string_view method, std::optional<int> arg, bool reachable) const {
    for (engine::Button* b : buttons_) {
        for (const engine::PersistentCall& call : b->onClick.calls) {
            if (call.method != method) continue;
            if (arg && !(std::holds_alternative<int>(call.argument) && std::get<int>(call.argument) == *arg)) continue;
            if (reachable ? engine::MenuNavigation::Tappable(*b) : b->isActiveAndEnabled() && b->interactable()) return b;
        }
    }
    return nullptr;
}

bool AutoplayMenu::PressAfterLook(engine::World&, engine::Button* button, double now) {
    if (!button) return false;
    if (lookingAt_ != button) {
        lookingAt_ = button;
        lookingSince_ = now;
    }
    if (now - lookingSince_ >= kLookSeconds) {
        engine::Input::InjectTap(engine::MenuNavigation::TapPoint(*button));
        lookingSince_ = now;
    }
    return true;
}

void AutoplayMenu::LeaveResult(engine::World& world, double now) {
    // On the way out already.
    if (loading_text* loading = world.FindObjectOfType<loading_text>(); loading && loading->isActiveAndEnabled()) return;
    world.FindObjectsOfType(buttons_);
    // Prompts over the result first, closed as a player in a hurry closes them.
    if (PressAfterLook(world, Pick("yes_or_no", 0), now)) return;
    for (const char* close : {"rate_us_clossed", "share_close_btn", "ok_pressed_doubled", "ok_pressed_share_added_coins",
                              "rank_reward_show_back"}) {
        if (PressAfterLook(world, Pick(close), now)) return;
    }
    const char* way = *lastWon_ ? "next_btn_pressed" : "restart_btn_pressed";
    if (PressAfterLook(world, Pick(way), now)) {
        coveredSince_ = -1.0;
        return;
    }
    engine::Button* covered = Pick(way, std::nullopt, false);
    if (!covered) return;
    if (coveredSince_ < 0.0) coveredSince_ = now;
    if (now - coveredSince_ < kCoveredSeconds) return;
    engine::Log::Info(std::string("AUTOPLAY: the ") + way + " button is covered; pressing it directly");
    covered->onClick.Invoke(covered->gameObject().name);
    coveredSince_ = now;
}

int AutoplayMenu::WantedLevel() {
    game_data* selection = game_data::Instance();
    const int unlocked = selection->get_level_no(choice_.mode);
    if (nextLevel_ <= 0) nextLevel_ = unlocked;
    if (nextLevel_ > unlocked) {
        engine::Log::Info("AUTOPLAY: level " + std::to_string(nextLevel_) + " is locked; playing level " +
                          std::to_string(unlocked));
        nextLevel_ = unlocked;
    }
    // The strip offers one group of levels; past its last the bot keeps playing that one.
    nextLevel_ = std::min(nextLevel_, mission_sel_locking::levels_in_mission);
    return nextLevel_;
}

void AutoplayMenu::LevelEnded(bool won) {
    ++played_;
    lastWon_ = won;
    resultHud_ = engine::GameObject::FindWithTag("ingamegui");
    coveredSince_ = -1.0;
    if (won && nextLevel_ > 0) ++nextLevel_;
}

bool AutoplayMenu::Step(engine::World& world, double now) {
    // The result screen: on to the next level, or the same one again.
    if (lastWon_) {
        if (resultHud_) {
            if (!finished()) LeaveResult(world, now);
            return true;
        }
        lastWon_.reset();
    }
    world.FindObjectsOfType(buttons_);
    if (PressAfterLook(world, Pick("yes_consent"), now)) return true;
    if (PressAfterLook(world, Pick("language_selection_panel", 1), now)) return true;
    if (PressAfterLook(world, Pick("ModeSelectedClicked", choice_.mode), now)) return true;
    // The level strip: the wanted level is looked up only while the strip is on screen.
    if (Pick("level_btn_pressed")) {
        if (engine::Button* level = Pick("level_btn_pressed", WantedLevel())) return PressAfterLook(world, level, now);
        return PressAfterLook(world, Pick("next_btn_click"), now);
    }
    // The fighter panel: the stored fighter is already shown, so straight on.
    if (PressAfterLook(world, Pick("next_pressed"), now)) return true;
    if (PressAfterLook(world, Pick("continue_main_menu_title_pressed"), now)) return true;
    lookingAt_ = nullptr;
    return false;
}
