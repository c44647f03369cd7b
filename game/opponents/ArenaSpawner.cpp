/*
 * Turns the wave system's bookkeeping into actual opponents at an arena's gates. Each Update
 * compares enemies_Spawned with its own spawned_ and creates the difference, then brings stray
 * enemies back into the play area. Once the system waits for the next area, a timer runs and the
 * next wave is requested, so no walk-in trigger is needed. The opponents depend on the wave
 * system's current level entry, with its own lists as the fallback.
 */
#include "game/opponents/ArenaSpawner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWave_System.h"

ALLEY_TYPE(ArenaSpawner)

void ArenaSpawner::Describe(engine::Schema<ArenaSpawner>& s) {
    s.field("WaveSystem", &ArenaSpawner::WaveSystem)
        .field("Gates", &ArenaSpawner::Gates)
        .field("LevelOpponents", &ArenaSpawner::LevelOpponents)
        .field("NextWaveDelay", &ArenaSpawner::NextWaveDelay, engine::NumberRange::AtLeast(0))
        .field("PlayArea", &ArenaSpawner::PlayArea)
        .field("FallLimit", &ArenaSpawner::FallLimit, engine::NumberRange::AtLeast(0));
}

void ArenaSpawner::Update() {
    EnemyWave_System* waves = WaveSystem.get();
    if (!waves || !waves->gameObject().activeInHierarchy()) return;
    // The wave system chose the level entry as it came on, so its last opponent is known.
    if (!bossesGiven_) {
        // Marked even when the entry names no bosses, so the wave system's list is replaced at
        // most once and later changes to it are left alone.
        bossesGiven_ = true;
        const ArenaOpponents* entry = EntryFor(*waves);
        if (entry && !entry->Bosses.empty()) waves->Bosses = entry->Bosses;
    }
    // A new wave restarts the wave system's count.
    if (waves->currentWave != wave_ || waves->enemies_Spawned < spawned_) {
        wave_ = waves->currentWave;
        spawned_ = 0;
    }
    // The boss's count is the wave system's own entry, not one for a gate.
    if (!waves->BossInstantiated) {
        while (spawned_ < waves->enemies_Spawned) {
            SpawnOne(*waves);
            // Counted even if SpawnOne found no gate or kind; otherwise this loop would never end.
            spawned_ += 1;
        }
    }
    KeepInThePlace();
    if (!waves->WaitsForNextArea()) {
        // A negative value means no pause is being timed. Resetting it while a wave runs makes the
        // next pause start from its own clearing.
        clearedAt_ = -1.0f;
        return;
    }
    const float now = engine::Time::time();
    if (clearedAt_ < 0.0f) clearedAt_ = now;
    // With a delay of 3, a wave cleared at time 40 is followed by the next one on the first frame
    // at or after 43.
    if (now - clearedAt_ < NextWaveDelay) return;
    clearedAt_ = -1.0f;
    waves->Check_For_EnemySpawn(true);
}

const ArenaOpponents* ArenaSpawner::EntryFor(const EnemyWave_System& waves) const {
    const int entry = waves.current_LevelNumber;
    return entry >= 0 && entry < static_cast<int>(LevelOpponents.size()) ? &LevelOpponents[entry] : nullptr;
}

// Returns either null or a list with at least one entry, which lets SpawnOne draw an index without
// testing the size.
const std::vector<engine::Ref<engine::GameObject>>* ArenaSpawner::KindsFor(const EnemyWave_System& waves) const {
    if (const ArenaOpponents* entry = EntryFor(waves); entry && !entry->Kinds.empty()) return &entry->Kinds;
    return waves.FightingEnemies.empty() ? nullptr : &waves.FightingEnemies;
}

const engine::GameObject* ArenaSpawner::RandomGate() const {
    return Gates.empty() ? nullptr : Gates[engine::Random::Index(static_cast<int>(Gates.size()))].get();
}

// Does nothing without a PlayArea. Enemies inside the box are left untouched, so their velocity
// survives; those moved back are also stopped.
void ArenaSpawner::KeepInThePlace() {
    const engine::BoxCollider* area = PlayArea.get();
    if (!area) return;
    const engine::Bounds box = area->bounds();
    engine::GameObject::FindGameObjectsWithTag("Enemy", enemies_);
    for (engine::GameObject* enemy : enemies_) {
        const EnemyAI* ai = enemy->GetComponent<EnemyAI>();
        // Walking round the fighter is a move of its own; it is judged where it ends.
        if (!ai || !ai->enableAI) continue;
        engine::Transform& t = enemy->transform();
        const glm::vec3 p = t.position();
        glm::vec3 back = p;
        // With the box's floor at 0 and a FallLimit of 5, an enemy at -4 is still only clamped
        // sideways, while one at -6 counts as fallen and is put back at a random gate.
        if (p.y < box.min.y - FallLimit) {
            const engine::GameObject* gate = RandomGate();
            if (!gate) continue;
            back = gate->transform().position();
        } else {
            // Only x and z are clamped, so a jump or a knock-up keeps its height.
            back.x = glm::clamp(p.x, box.min.x, box.max.x);
            back.z = glm::clamp(p.z, box.min.z, box.max.z);
            if (back == p) continue;
        }
        t.SetPosition(back);
        // Left with its old velocity, the body would carry on falling or push straight out again.
        if (engine::Rigidbody* body = enemy->GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
    }
}

void ArenaSpawner::SpawnOne(EnemyWave_System& waves) {
    const std::vector<engine::Ref<engine::GameObject>>* kinds = KindsFor(waves);
    const engine::GameObject* kind = kinds ? (*kinds)[engine::Random::Index(static_cast<int>(kinds->size()))].get() : nullptr;
    const engine::GameObject* gate = RandomGate();
    if (!kind || !gate) {
        // The warning is logged once per spawner, as a badly set-up arena would otherwise repeat
        // it for each opponent.
        if (!warned_) engine::Log::Warning("ArenaSpawner: no gate or opponent kind, no opponent spawned");
        warned_ = true;
        return;
    }
    // The identity rotation means the gate gives only the position, not the facing.
    engine::World::Current().Instantiate(*kind, gate->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
