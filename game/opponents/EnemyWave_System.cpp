/*
 * Drives a level from its first wave to the win. Enabling picks the level entry and fills the
 * counters; from then on each defeat, reported through EnemyActions::OnUnitDestroy, lowers them
 * and leads to a replacement, the next wave, the boss or the win. The current level and wave are
 * looked up by index on each use, and a missing entry gives null, which the callers treat as
 * having no enemies.
 */
#include "game/opponents/EnemyWave_System.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Invoker.h"
#include "engine/ui/Image.h"
#include "game/combat/IGrabStick.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyManager.h"
#include "game/opponents/HandPointer.h"
#include "game/opponents/LevelHud.h"
#include "game/opponents/LevelStarter.h"
#include "game/opponents/MatchRecord.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(EnemyWave_System)

void EnemyWave_System::Describe(engine::Schema<EnemyWave_System>& s) {
    using W = EnemyWave_System;
    // make_game_win and SetEnemyTactics are also scheduled by these strings through Invoke, so a
    // renamed method needs its string changed in both places.
    s.field("OldPosCam", &W::OldPosCam)
        .field("OldRotationCam", &W::OldRotationCam)
        .field("StartLerpCamera", &W::StartLerpCamera)
        .field("StartRotateCamera", &W::StartRotateCamera)
        .field("MoveCamBackPos", &W::MoveCamBackPos)
        .field("MoveCamBackRot", &W::MoveCamBackRot)
        .field("FightingEnemies", &W::FightingEnemies)
        .field("FightingEnemySpawnPoints", &W::FightingEnemySpawnPoints)
        .field("InGameVocals", &W::InGameVocals)
        .field("ApplouseSound", &W::ApplouseSound)
        .field("Game_ManagerScript", &W::Game_ManagerScript)
        .field("current_LevelNumber", &W::current_LevelNumber, engine::NumberRange::AtLeast(0))
        .field("totalEnemiesInThis_Wave", &W::totalEnemiesInThis_Wave, engine::NumberRange::AtLeast(0))
        .field("totalEnemies_This_Level", &W::totalEnemies_This_Level, engine::NumberRange::AtLeast(0))
        .field("currentWave", &W::currentWave, engine::NumberRange::AtLeast(0))
        .field("totalEnemies_Left_InLevel", &W::totalEnemies_Left_InLevel, engine::NumberRange::AtLeast(0))
        .field("totalEnemiesLeft_IN_Wave", &W::totalEnemiesLeft_IN_Wave, engine::NumberRange::AtLeast(0))
        .field("MaxAttackers_In_Level", &W::MaxAttackers_In_Level, engine::NumberRange::AtLeast(0))
        .field("enemies_Spawned", &W::enemies_Spawned, engine::NumberRange::AtLeast(0))
        .field("LEVELS", &W::LEVELS)
        .field("Level_Complete_Bar", &W::Level_Complete_Bar)
        .field("Joystick", &W::Joystick)
        .field("ingameguiScript", &W::ingameguiScript)
        .field("BossSpawnPosRight", &W::BossSpawnPosRight)
        .field("BossSpawnPosLeft", &W::BossSpawnPosLeft)
        .field("EnemyAnimatorController", &W::EnemyAnimatorController)
        .field("BossAnimations", &W::BossAnimations)
        .field("VocalSoundAudioSource", &W::VocalSoundAudioSource)
        .field("VocalSoundsClips", &W::VocalSoundsClips)
        .field("CamFollowCamera", &W::CamFollowCamera)
        .field("_GameStarterScript", &W::_GameStarterScript)
        .field("Bosses", &W::Bosses)
        .field("BossInstantiated", &W::BossInstantiated)
        .field("Boss", &W::Boss)
        .method("Check_For_EnemySpawn", &W::Check_For_EnemySpawn)
        .method("SPAWN_ENEMY", &W::SPAWN_ENEMY)
        .method("onUnitDestroy", &W::onUnitDestroy)
        .method("InstantiateBoss", &W::InstantiateBoss)
        .method("StartFight", &W::StartFight)
        .method("MakeThingsNormal", &W::MakeThingsNormal)
        .method("make_game_win", &W::make_game_win)
        .method("SetEnemyTactics", &W::SetEnemyTactics);
}

namespace {
// Levels past the defined ones replay one of these entries.
constexpr int kFirstUndefinedLevel = 13;
constexpr int kReplayFirst = 5;
constexpr int kReplayLast = 11;
constexpr float kEnemyTacticsDelay = 0.1f;

HandPointer* SceneHandPointer() { return engine::World::Current().FindObjectOfType<HandPointer>(); }
}  // namespace

void EnemyWave_System::Awake() {
    enemies_Spawned = 0;
    if (HandPointer* hand = SceneHandPointer()) hand->DeActivateHandPointer();
    Check_For_EnemySpawn(true);
    // Tactics go to enemies already in the roster, so they are dealt out after the first spawn.
    engine::Invoke(*this, "SetEnemyTactics", kEnemyTacticsDelay);
}

void EnemyWave_System::OnEnable() {
    currentWave = 0;
    const int level = game_data::Instance()->level_no;
    // Level 12 plays its own entry; level 13 and beyond play a random one from 5 to 11.
    current_LevelNumber = level < kFirstUndefinedLevel ? level : engine::Random::IntInclusive(kReplayFirst, kReplayLast);
    if (const Waves_Info* info = CurrentLevel()) {
        MaxAttackers_In_Level = info->NumOf_MaxAttackers;
        const EnemyWave* first = CurrentWave();
        // A level with no first wave starts with both wave counters at 0.
        totalEnemiesLeft_IN_Wave = totalEnemiesInThis_Wave = first ? first->NumOfEnemies_In_Wave : 0;
        for (const EnemyWave& wave : info->Waves) totalEnemies_This_Level += wave.NumOfEnemies_In_Wave;
    }
    totalEnemies_Left_InLevel = totalEnemies_This_Level;
    EnemyActions::OnUnitDestroy.Subscribe(this, [this](engine::GameObject* g) { onUnitDestroy(g); });
}

// The subscribed callback holds this, so it must be removed before the component goes.
void EnemyWave_System::OnDisable() { EnemyActions::OnUnitDestroy.Unsubscribe(this); }

// With true, sends one enemy for each attacker slot; with false, or with a single slot, sends one
// more while the wave has any to send. For 3 slots and a wave of 5, three come at once, the first
// two defeats bring the fourth and fifth, and later defeats bring none.
void EnemyWave_System::Check_For_EnemySpawn(bool Pr_Once) {
    const Waves_Info* info = CurrentLevel();
    const EnemyWave* wave = CurrentWave();
    if (!info || !wave) return;
    if (info->NumOf_MaxAttackers == 1 || !Pr_Once) {
        if (enemies_Spawned != wave->NumOfEnemies_In_Wave) SPAWN_ENEMY();
        return;
    }
    for (int i = 0; i < info->NumOf_MaxAttackers; ++i) SPAWN_ENEMY();
}

// The count rises before any of the returns below, so it holds the calls made for this wave,
// including those that put no enemy in the scene.
void EnemyWave_System::SPAWN_ENEMY() {
    enemies_Spawned += 1;
    // In the other modes only the count moves and no enemy is created here.
    if (!game_data::InMode(GameMode::StreetFight)) return;
    if (FightingEnemySpawnPoints.empty()) {
        WarnOnce("points", "EnemyWave_System: no FightingEnemySpawnPoints, no enemy spawned");
        return;
    }
    // A wave that lists its own enemies draws from them: that is how a level sets its mix.
    const EnemyWave* wave = CurrentWave();
    const std::vector<engine::Ref<engine::GameObject>>& kinds =
        wave && !wave->EnemyList.empty() ? wave->EnemyList : FightingEnemies;
    if (kinds.empty()) {
        WarnOnce("kinds", "EnemyWave_System: no FightingEnemies, no enemy spawned");
        return;
    }
    // The point and the kind are drawn independently for each spawn, so either can repeat.
    const engine::GameObject* point =
        FightingEnemySpawnPoints[engine::Random::Index(static_cast<int>(FightingEnemySpawnPoints.size()))].get();
    const engine::GameObject* kind = kinds[engine::Random::Index(static_cast<int>(kinds.size()))].get();
    if (!point || !kind) {
        WarnOnce("unset", "EnemyWave_System: an unset spawn point or enemy kind, no enemy spawned");
        return;
    }
    // The quaternion has w first, so this is no rotation at all.
    engine::World::Current().Instantiate(*kind, point->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Advances the level by one defeat. The defeated object is not looked at: a boss and a wave enemy
// take the same path and are told apart by the counters and BossInstantiated.
void EnemyWave_System::onUnitDestroy(engine::GameObject*) {
    // The stick and the hit buttons are given back on each defeat, because an enemy that dies
    // while held does not reach the knock-down that would otherwise do it.
    if (engine::GameObject* stickObject = Joystick.get()) {
        if (IGrabStick* stick = stickObject->GetComponentInChildren<IGrabStick>(true)) stick->ReleaseAfterGrab();
    }
    if (LevelHud* gui = ingameguiScript.get()) gui->Make_Ui_Buttons_True();
    // Counted ahead of the wave check, so kills are recorded even in a level without waves.
    MatchRecord::total_enemies_killed += 1;
    // Without a level entry and wave (already logged) there are no waves to advance.
    if (!CurrentWave()) return;

    totalEnemies_Left_InLevel -= 1;
    totalEnemiesLeft_IN_Wave -= 1;
    // A level without enemies has no progress to show (and must not divide by zero).
    if (totalEnemies_This_Level > 0 && Level_Complete_Bar) {
        if (engine::Image* bar = Level_Complete_Bar->GetComponent<engine::Image>()) {
            // With 10 enemies in the level and 7 left, the bar is filled to 0.3.
            bar->SetFillAmount(static_cast<float>(totalEnemies_This_Level - totalEnemies_Left_InLevel) /
                               static_cast<float>(totalEnemies_This_Level));
        }
    }

    // The wave still has enemies standing or to come, so at most one replacement is sent.
    if (totalEnemiesLeft_IN_Wave >= 1) {
        Check_For_EnemySpawn(false);
        return;
    }

    // CurrentLevel() cannot be null here, since CurrentWave() has just found a wave in it.
    const std::vector<EnemyWave>& waves = CurrentLevel()->Waves;
    if (currentWave < static_cast<int>(waves.size()) - 1) {
        // The spawn count belongs to one wave and must restart with it, or the new wave would stop
        // short. In a level of three waves, indices 0 and 1 move on here and index 2 falls through
        // to the end of the level.
        enemies_Spawned = 0;
        currentWave += 1;
        totalEnemiesLeft_IN_Wave = totalEnemiesInThis_Wave = waves[currentWave].NumOfEnemies_In_Wave;
        // Without a hand pointer, the next area trigger the player walks into starts the wave.
        if (SceneHandPointer()) Check_For_EnemySpawn(true);
        return;
    }

    if (totalEnemies_Left_InLevel > 0) return;
    if (!game_data::InMode(GameMode::StreetFight)) {
        if (const MatchRecord* manager = Game_ManagerScript.get()) {
            if (engine::GameObject* starterObject = manager->StarterObject()) {
                if (LevelStarter* starter = starterObject->GetComponent<LevelStarter>()) starter->PlayBellSound();
            }
        }
        if (engine::AudioSource* vocals = InGameVocals.get()) vocals->PlayOneShot(ApplouseSound);
    }
    // The boss falls past the level total, so its defeat lands here a second time.
    if (BossInstantiated) {
        // For a level of 10, the tenth defeat brings the total to 0 and calls the boss; the boss's
        // own defeat makes it -1, passes the same tests and gets here.
        engine::Invoke(*this, "make_game_win", kWinDelay);
        return;
    }
    BossInstantiated = true;
    InstantiateBoss();
}

void EnemyWave_System::make_game_win() { MatchRecord::waves_completed = true; }

void EnemyWave_System::SetEnemyTactics() { EnemyManager::SetEnemyTactics(); }

// Tests the range itself instead of calling CurrentLevel(), so asking for the style of an
// undefined level logs no warning.
Level_Type EnemyWave_System::LevelStyle() const {
    const bool known = current_LevelNumber >= 0 && current_LevelNumber < static_cast<int>(LEVELS.size());
    return known ? LEVELS[current_LevelNumber].levelType : Level_Type::Fighting;
}

// The pointer leads into LEVELS, so it must not be kept across a change to that vector.
Waves_Info* EnemyWave_System::CurrentLevel() {
    if (current_LevelNumber < 0 || current_LevelNumber >= static_cast<int>(LEVELS.size())) {
        WarnOnce("level" + std::to_string(current_LevelNumber),
                 "EnemyWave_System: no LEVELS entry " + std::to_string(current_LevelNumber) + ", no enemies");
        return nullptr;
    }
    return &LEVELS[current_LevelNumber];
}

EnemyWave* EnemyWave_System::CurrentWave() {
    Waves_Info* info = CurrentLevel();
    if (!info) return nullptr;
    if (currentWave < 0 || currentWave >= static_cast<int>(info->Waves.size())) {
        // The key joins level and wave, such as 2/1, so each missing pair is reported once by
        // itself.
        WarnOnce("wave" + std::to_string(current_LevelNumber) + "/" + std::to_string(currentWave),
                 "EnemyWave_System: LEVELS entry " + std::to_string(current_LevelNumber) + " has no wave " +
                     std::to_string(currentWave) + ", no enemies");
        return nullptr;
    }
    return &info->Waves[currentWave];
}

// The lookups above run again on each defeat, so without the remembered keys one missing entry
// would fill the log.
void EnemyWave_System::WarnOnce(const std::string& key, const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    engine::Log::Warning(line);
}
