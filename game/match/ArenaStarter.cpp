/*
 * Builds a mode's level in Awake, and only in the arena whose ModeNo matches the one in game_data.
 * The wave system receives its data by having its own fields overwritten, so that must happen
 * before it wakes and reads them. A missing Starter, Place or WaveSystem is logged and the other
 * steps still run. The camera rig is left for Start.
 */
#include "game/match/ArenaStarter.h"

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/match/game_starter.h"
#include "game/opponents/ArenaSpawner.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(ArenaStarter)

void ArenaStarter::Describe(engine::Schema<ArenaStarter>& s) {
    using A = ArenaStarter;
    s.field("ModeNo", &A::ModeNo, engine::NumberRange::AtLeast(1))
        .field("Place", &A::Place)
        .field("FighterPlayers", &A::FighterPlayers)
        .field("FighterStart", &A::FighterStart)
        .field("CameraRig", &A::CameraRig)
        .field("ShowcaseCamera", &A::ShowcaseCamera)
        .field("LEVELS", &A::LEVELS)
        .field("Bosses", &A::Bosses)
        .field("NoBoss", &A::NoBoss)
        .field("BossSpawnPosLeft", &A::BossSpawnPosLeft)
        .field("BossSpawnPosRight", &A::BossSpawnPosRight)
        .field("Spawner", &A::Spawner)
        .field("Starter", &A::Starter)
        .field("WaveSystem", &A::WaveSystem);
}

// Returns the first match, so if two active arenas shared a number, the search order would decide
// between them.
ArenaStarter* ArenaStarter::ForMode(int mode) {
    for (ArenaStarter* arena : engine::World::Current().FindObjectsOfType<ArenaStarter>()) {
        if (arena->ModeNo == mode) return arena;
    }
    return nullptr;
}

// Awake and Start both ask this, which keeps the arenas of other modes idle. The game_data
// instance must exist by then.
bool ArenaStarter::InItsMode() const { return game_data::Instance()->ModeNo == ModeNo; }

void ArenaStarter::Awake() {
    if (!InItsMode()) return;
    const engine::GameObject* start = FighterStart.get();
    // Without a start marker the fighter is placed at this object's own position.
    fighter_ = game_starter::CreateFighter(FighterPlayers, (start ? start : &gameObject())->transform().position());
    // The wave system's boss phase and the HUD reach the fighter through start-up.
    if (game_starter* starter = Starter.get()) {
        starter->player = fighter_;
    } else {
        engine::Log::Warning("ArenaStarter: no Starter, the boss entry cannot hold the fighter");
    }
    if (const engine::GameObject* place = Place.get()) {
        engine::Instantiate(*place, transform().position(), transform().rotation());
    } else {
        engine::Log::Warning("ArenaStarter: no Place for mode " + std::to_string(ModeNo));
    }
    game_starter::CreateInputHub();
    HandLevelsToWaveSystem();
    // The spawner is switched on last, when the fighter, input hub and wave data have been dealt
    // with.
    if (ArenaSpawner* spawner = Spawner.get()) spawner->SetEnabled(true);
}

void ArenaStarter::Start() {
    if (!InItsMode()) return;
    if (engine::GameObject* rig = CameraRig.get()) rig->SetActive(true);
}

void ArenaStarter::HandLevelsToWaveSystem() {
    EnemyWave_System* waves = WaveSystem.get();
    if (!waves) {
        engine::Log::Warning("ArenaStarter: no WaveSystem, mode " + std::to_string(ModeNo) + " has no opponents");
        return;
    }
    // Replaces the list outright, so an empty LEVELS here also empties the wave system's.
    waves->LEVELS = LEVELS;
    // NoBoss wins: it empties the wave system's list even if Bosses has entries. Otherwise a
    // filled Bosses replaces that list, and an empty one leaves it alone.
    if (NoBoss) {
        waves->Bosses.clear();
    } else if (!Bosses.empty()) {
        waves->Bosses = Bosses;
    }
    // An unset marker or camera keeps the wave system's own, so a mode needs to set only what
    // differs.
    if (BossSpawnPosLeft) waves->BossSpawnPosLeft = BossSpawnPosLeft;
    if (BossSpawnPosRight) waves->BossSpawnPosRight = BossSpawnPosRight;
    if (ShowcaseCamera) waves->CamFollowCamera = ShowcaseCamera;
}
