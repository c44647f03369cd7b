/*
 * Gathers the registration of the opponent, wave, power and cutscene types in a single function.
 * Nearly all are registered by asking for their StaticType(); the calls pass nothing to one
 * another and keep no result here.
 */
#include "game/opponents/OpponentTypes.h"

#include "game/opponents/AreaColliderTrigger.h"
#include "game/opponents/CamSlowMotionDelay.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyWave.h"
#include "game/opponents/EnemyWaveSystem.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/opponents/HandPointer.h"
#include "game/opponents/LevelHud.h"
#include "game/opponents/LevelStarter.h"
#include "game/opponents/MatchRecord.h"
#include "game/opponents/Projectile.h"
#include "game/opponents/SelfDestruct.h"
#include "game/opponents/SpawnItemOnDestroy.h"
#include "game/opponents/TextAsset.h"
#include "game/opponents/Waves_Info.h"
#include "game/opponents/enemy_spawner.h"
#include "game/opponents/time_controller.h"
#include "game/opponents/PowerCountDown.h"
#include "game/opponents/time_controller_for_freez.h"
#include "game/opponents/TimeControllerSwordAttack.h"
#include "game/opponents/HurricanePower.h"
#include "game/opponents/SwordPower.h"
#include "game/opponents/air_strike_movement.h"
#include "game/opponents/AirStrikeBombing.h"
#include "game/opponents/CutSceneController.h"
#include "game/opponents/AnimatorScript.h"
#include "game/opponents/cutscenetemp.h"
#include "game/opponents/IntroLevels.h"
#include "game/opponents/BoxerAI.h"
#include "game/opponents/ArenaOpponents.h"
#include "game/opponents/ArenaSpawner.h"

// A type added to this group needs both its include above and a call here to be registered along
// with the others.
void RegisterOpponentTypes() {
    EnemyAI::StaticType();
    EnemyWaveSystem::StaticType();
    EnemyActions::StaticType();
    // The exception in the list: TextAsset registers a loader instead of asking for a static type.
    TextAsset::RegisterLoader();
    CamSlowMotionDelay::StaticType();
    EnemyWave::StaticType();
    Waves_Info::StaticType();
    // Not a repeat of EnemyWaveSystem above: the two names differ only by the underscore and are
    // separate classes, so both calls are needed.
    EnemyWave_System::StaticType();
    AreaColliderTrigger::StaticType();
    HandPointer::StaticType();
    enemy_spawner::StaticType();
    time_controller::StaticType();
    // This type and the next two are abstract bases, so objects in a scene are of classes derived
    // from them.
    LevelHud::StaticType();
    LevelStarter::StaticType();
    MatchRecord::StaticType();
    PowerCountDown::StaticType();
    time_controller_for_freez::StaticType();
    TimeControllerSwordAttack::StaticType();
    HurricanePower::StaticType();
    SwordPower::StaticType();
    air_strike_movement::StaticType();
    AirStrikeBombing::StaticType();
    CutSceneController::StaticType();
    AnimatorScript::StaticType();
    cutscenetemp::StaticType();
    IntroLevels::StaticType();
    Projectile::StaticType();
    SelfDestruct::StaticType();
    SpawnItemOnDestroy::StaticType();
    BoxerAI::StaticType();
    ArenaOpponents::StaticType();
    ArenaSpawner::StaticType();
}
