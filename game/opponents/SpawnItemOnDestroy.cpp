/*
 * Turns a "Death" call into at most one item drop. Death decides whether to drop, and the Drop
 * coroutine creates the item and throws it upwards one physics step later.
 */
#include "game/opponents/SpawnItemOnDestroy.h"

#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

ALLEY_TYPE(SpawnItemOnDestroy)
void SpawnItemOnDestroy::Describe(engine::Schema<SpawnItemOnDestroy>& s) {
    s.field("itemToSpawn", &SpawnItemOnDestroy::itemToSpawn)
        .field("SpawnOffset", &SpawnItemOnDestroy::SpawnOffset)
        .field("spawnUpForce", &SpawnItemOnDestroy::spawnUpForce)
        .field("spawnChance", &SpawnItemOnDestroy::spawnChance, engine::NumberRange::AtLeast(0))
        .method("Death", &SpawnItemOnDestroy::Death);
}

void SpawnItemOnDestroy::Death() {
    if (!itemToSpawn || dropped_) return;
    // Set before the roll, so a failed roll is final and a second Death cannot try again.
    dropped_ = true;
    // Only units that may drop anything draw a number, so the others leave the sequence alone.
    if (spawnChance < 100.0f && engine::Random::Percent() >= spawnChance) return;
    engine::StartCoroutine(*this, Drop(), "Drop");
}

engine::Routine SpawnItemOnDestroy::Drop() {
    const engine::GameObject* original = itemToSpawn.get();
    if (!original) co_return;
    engine::GameObject& item =
        engine::Instantiate(*original, transform().position() + SpawnOffset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Held as a reference because the item may be removed during the wait; it then reads null and
    // no velocity is set.
    const engine::Ref<engine::Rigidbody> body = item.GetComponent<engine::Rigidbody>();
    co_await engine::WaitForFixedUpdate{};
    if (engine::Rigidbody* rb = body.get()) rb->SetVelocity({0.0f, spawnUpForce, 0.0f});
}
