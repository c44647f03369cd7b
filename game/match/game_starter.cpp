/*
 * Builds the match in two steps around the tap to play. Awake freezes time and, in the street
 * fight, creates the fighter, the level and the input hub; Start then turns on the wave system and
 * applies the style it picked. The tap calls start_the_game, which runs DoStarterTabToPlayThings
 * to restore time and the stick. once_called guards the tap alone: the two DoStarter methods do
 * their work on every call.
 */
#include "game/match/game_starter.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerCombat.h"
#include "game/progression/AdPlacement.h"
#include "game/match/GameManager.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/LevelStyleControls.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/progression/SavedValues.h"
#include "game/progression/game_data.h"
#include "game/progression/main_menu_1.h"

namespace {
constexpr int kFirstLevel = 1;
constexpr int kCanNotWinLevel = 3;
// Below this health upgrade the level-3 boss cannot be beaten.
constexpr int kCanNotWinHealthBelow = 2;
// glm::quat takes w first, so this is the identity rotation.
const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};

// Skips an unset reference, so a scene may leave out a panel or object it does not need.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

ALLEY_TYPE(game_starter)
void game_starter::Describe(engine::Schema<game_starter>& s) {
    s.field("LoadingPanel", &game_starter::LoadingPanel);
    s.field("FightingCamera", &game_starter::FightingCamera);
    s.field("FighterPlayers", &game_starter::FighterPlayers);
    s.field("FightingLevel", &game_starter::FightingLevel);
    s.field("InGameVocals", &game_starter::InGameVocals);
    s.field("BellSound", &game_starter::BellSound);
    s.field("EnemyWaveSystem", &game_starter::EnemyWaveSystem);
    s.field("JoyStick", &game_starter::JoyStick);
    s.field("vocals_sound", &game_starter::vocals_sound);
    s.field("level_start_panel", &game_starter::level_start_panel);
    s.field("ingame_panel", &game_starter::ingame_panel);
    s.field("CanNotWinTextObj", &game_starter::CanNotWinTextObj);
    s.field("StyleControls", &game_starter::StyleControls);
    s.field("once_called", &game_starter::once_called);
    s.field("player", &game_starter::player);
    s.field("ads_obj", &game_starter::ads_obj);
    s.method("start_the_game", &game_starter::start_the_game);
    s.method("UpGradeBtnClicked", &game_starter::UpGradeBtnClicked);
    s.method("PlayBellSound", &game_starter::PlayBellSound);
    s.method("DoStarterAwakeThings", &game_starter::DoStarterAwakeThings);
    s.method("DoStarterTabToPlayThings", &game_starter::DoStarterTabToPlayThings);
    s.method("Show_Banner", &game_starter::Show_Banner);
    s.method("Hide_Banner", &game_starter::Hide_Banner);
    s.method("show_ad_without_date_checker", &game_starter::show_ad_without_date_checker);
    s.method("show_ad_with_date_checker", &game_starter::show_ad_with_date_checker);
}

void game_starter::Awake() {
    SetJoystickUsable(false);
    engine::Time::SetTimeScale(0.0f);
    Show(level_start_panel, true);
    DoStarterAwakeThings();
    // An object found by the tag replaces the ads_obj set in the scene; when none is found the set
    // reference stays.
    if (engine::GameObject* ads = engine::GameObject::FindWithTag("ads_obj")) ads_obj = ads;
}

void game_starter::Start() {
    const game_data& selection = *game_data::Instance();
    Show(JoyStick, true);
    // Must come before ApplyLevelStyle, which reads the level entry that the wave system chooses
    // once it is active.
    Show(EnemyWaveSystem, true);
    ApplyLevelStyle();
    if (selection.CurrentMode() == GameMode::StreetFight) Show(FightingCamera, true);
    Show_Banner();
    if (selection.level_no != kFirstLevel) show_ad_without_date_checker("lumen");
    GameManager::level_start_count += 1;
    // Promotion pictures are looked up again on every second level start of a run.
    if (GameManager::level_start_count % 2 == 0 && ads_obj) ads_obj->SendMessage("check_more_inst_images");
    if (selection.level_no == kCanNotWinLevel) {
        const int fighter = game_data::Instance()->get_ist_character_no();
        // A key that was never saved reads as 0, so a fighter without upgrades gets the notice:
        // values 0 and 1 show it, 2 does not.
        if (engine::PlayerPrefs::GetInt(saved::UpgradeKey(fighter, "health"), 0) < kCanNotWinHealthBelow) {
            Show(CanNotWinTextObj, true);
        }
    }
}

// The wave system has just chosen the level entry (levels past the defined ones replay a
// random one), so the style is read from it rather than from the level number.
void game_starter::ApplyLevelStyle() {
    const EnemyWave_System* waves = EnemyWaveSystem ? EnemyWaveSystem->GetComponent<EnemyWave_System>() : nullptr;
    // Without a wave system the style falls back to Fighting, so the fighter and the buttons still
    // get the same style.
    const Level_Type style = waves ? waves->LevelStyle() : Level_Type::Fighting;
    if (PlayerCombat* fighter = player ? player->GetComponent<PlayerCombat>() : nullptr) fighter->Switch_COntrols(style);
    if (LevelStyleControls* controls = StyleControls.get()) controls->Apply(style);
}

void game_starter::DoStarterAwakeThings() {
    Show(ingame_panel, true);
    // Other modes stop here with the panel shown; player is then not set by this method.
    if (!game_data::InMode(GameMode::StreetFight)) return;
    // The fighter appears where this object stands. The reference is kept because ApplyLevelStyle
    // and Fighter() use it later.
    player = CreateFighter(FighterPlayers, transform().position());
    if (const engine::GameObject* level = FightingLevel.get()) engine::Instantiate(*level, glm::vec3(0.0f), kUnrotated);
    CreateInputHub();
}

engine::GameObject* game_starter::CreateFighter(const std::vector<engine::Ref<engine::GameObject>>& fighters,
                                                const glm::vec3& at) {
    // Element 0 is never a fighter; a saved number past the list falls back to the first.
    const int count = std::max(static_cast<int>(fighters.size()) - 1, 1);
    // With 5 entries, elements 1 to 4 are fighters and count is 4. The size is cast to int before
    // the subtraction, so an empty list gives -1 instead of a huge unsigned number; max raises
    // that to 1, and the bounds check below then yields null.
    const int fighter = game_data::Instance()->get_ist_character_no(count);
    const auto index = static_cast<size_t>(fighter);
    // Null covers two cases: a number past the end of the list and an entry whose reference is
    // unset.
    const engine::GameObject* prototype = index < fighters.size() ? fighters[index].get() : nullptr;
    if (!prototype) {
        engine::Log::Warning("game_starter: no fighter " + std::to_string(fighter) +
                             " in FighterPlayers; no fighter created");
        return nullptr;
    }
    // The copy takes its place from the caller but its rotation from the prototype.
    return &engine::Instantiate(*prototype, at, prototype->transform().rotation());
}

void game_starter::CreateInputHub() {
    if (const engine::GameObject* hub = engine::World::Current().scenes().Resource("InputManager")) {
        engine::Instantiate(*hub, glm::vec3(0.0f), kUnrotated);
    }
}

void game_starter::start_the_game() {
    if (once_called) return;
    Hide_Banner();
    // The bell rings from here only outside the street fight.
    if (!game_data::InMode(GameMode::StreetFight)) PlayBellSound();
    once_called = true;
    Show(level_start_panel, false);
    DoStarterTabToPlayThings();
}

void game_starter::DoStarterTabToPlayThings() {
    Show(ingame_panel, true);
    Show(vocals_sound, true);
    // Undoes the freeze from Awake. The stick is released in the same step, so the player can move
    // as soon as time runs.
    engine::Time::SetTimeScale(1.0f);
    SetJoystickUsable(true);
}

void game_starter::UpGradeBtnClicked() {
    // Both flags are static members, so they outlast this scene and its objects and are still set
    // when the menu loads.
    main_menu_1::UpGradeBtnPressed = true;
    main_menu_1::coming_from_inner_scene = true;
    if (engine::GameObject* panel = LoadingPanel.get()) {
        panel->SetActive(true);
        panel->SendMessage("start_loading", std::string("main_menu"));
    }
    // The button sits on the start panel, where time is still frozen, so the scale is restored
    // here as well; this happens even when no LoadingPanel is set.
    engine::Time::SetTimeScale(1.0f);
}

void game_starter::PlayBellSound() {
    if (engine::AudioSource* source = InGameVocals.get()) source->PlayOneShot(BellSound);
}

// Awake calls this with false before Start shows the stick, so the stick is already blocked when
// it appears. A missing stick or handler is skipped.
void game_starter::SetJoystickUsable(bool usable) const {
    if (!JoyStick) return;
    if (Joy_Stick_Handler* handler = JoyStick->GetComponent<Joy_Stick_Handler>()) handler->Can_Use_Joystick = usable;
}

// These four only pass the call on to AdPlacement; as members they can be registered in Describe
// under their own names.
void game_starter::Show_Banner() { AdPlacement::Show_Banner(); }
void game_starter::Hide_Banner() { AdPlacement::Hide_Banner(); }
void game_starter::show_ad_without_date_checker(const std::string& ad_is) {
    AdPlacement::show_ad_without_date_checker(ad_is);
}
void game_starter::show_ad_with_date_checker(const std::string& ad_is) {
    AdPlacement::show_ad_with_date_checker(ad_is);
}
