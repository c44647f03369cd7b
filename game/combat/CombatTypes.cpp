/*
 * Registers the combat components and records with the engine's type system in one call, so that
 * scene data can refer to them.
 */
#include "game/combat/CombatTypes.h"

#include "game/combat/BreakableObject.h"
#include "game/combat/DamageObject.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/ItemManager.h"
#include "game/combat/ItemRangeTrigger.h"
#include "game/combat/LevelData.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/PlayerSpawnPoint.h"
#include "game/combat/ProjectileSpawnPos.h"
#include "game/combat/TrainingDummy.h"
#include "game/combat/UIHUDHealthBar.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponPickup.h"

// The returned descriptors are ignored; the calls are made for the effect of asking for them. The
// list is kept by hand, so a new combat type needs its include above and its own line here. Plain
// records such as DamageObject belong in it alongside the components, since they carry described
// fields too.
void RegisterCombatTypes() {
    HealthSystem::StaticType();
    UIHUDHealthBar::StaticType();
    DamageObject::StaticType();
    LevelData::StaticType();
    PlayerSpawnPoint::StaticType();
    UnitState::StaticType();
    PlayerCombat::StaticType();
    PlayerMovement::StaticType();
    Weapon::StaticType();
    WeaponPickup::StaticType();
    HealthPickup::StaticType();
    ItemManager::StaticType();
    ItemRangeTrigger::StaticType();
    ProjectileSpawnPos::StaticType();
    BreakableObject::StaticType();
    TrainingDummy::StaticType();
    InputManager::StaticType();
    UnitAnimator::StaticType();
}
