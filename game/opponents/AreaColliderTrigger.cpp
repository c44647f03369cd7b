/*
 * The player's entry sets playerEntered_, and StartNextWave runs either at once from
 * OnTriggerEnter or later from Update, depending on whether the wave system is waiting for the
 * next area. StartNextWave is the single exit: it uses up the entry and destroys the trigger.
 */
#include "game/opponents/AreaColliderTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/opponents/EnemyWaveSystem.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/opponents/HandPointer.h"

ALLEY_TYPE(AreaColliderTrigger)

void AreaColliderTrigger::Describe(engine::Schema<AreaColliderTrigger>& s) {
    s.field("EnemyWaveSystem", &AreaColliderTrigger::EnemyWaveSystem)
        .field("Next_Colliser", &AreaColliderTrigger::Next_Colliser)
        .field("Wave_System", &AreaColliderTrigger::Wave_System);
}

void AreaColliderTrigger::Start() { FindWaveSystem(); }

void AreaColliderTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Level start-up switches the wave system on in its own start, which may come after ours.
    if (!Wave_System) FindWaveSystem();
    playerEntered_ = true;
    const EnemyWave_System* waves = Wave_System.get();
    // Without a wave system there is nothing to wait for, so the trigger is used up straight away:
    // the hand pointer is put away, but no wave is sent.
    if (!waves || waves->WaitsForNextArea()) StartNextWave();
}

void AreaColliderTrigger::Update() {
    const EnemyWave_System* waves = Wave_System.get();
    if (playerEntered_ && waves && waves->WaitsForNextArea()) StartNextWave();
}

void AreaColliderTrigger::StartNextWave() {
    // Cleared first, so Update cannot start a second wave should it run again before the object is
    // gone.
    playerEntered_ = false;
    if (EnemyWave_System* waves = Wave_System.get()) waves->Check_For_EnemySpawn(true);
    if (HandPointer* hand = engine::World::Current().FindObjectOfType<HandPointer>()) hand->DeActivateHandPointer();
    engine::World::Current().Destroy(&gameObject());
}

void AreaColliderTrigger::FindWaveSystem() {
    // When no tagged object is found, the reference set earlier is kept.
    if (engine::GameObject* holder = engine::GameObject::FindWithTag("wavesystem")) {
        Wave_System = holder->GetComponent<EnemyWave_System>();
    }
}
