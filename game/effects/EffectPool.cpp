/*
 * Reuses effects through one shared ObjectPool. Show prefers a parked copy and otherwise
 * instantiates one, and Return parks it again.
 */
#include "game/effects/EffectPool.h"

#include "engine/core/World.h"
#include "game/effects/ObjectPool.h"
#include "game/effects/TimeToLive.h"

namespace {
ObjectPool& Pool() {
    static ObjectPool pool;
    return pool;
}
}  // namespace

engine::GameObject& EffectPool::Show(const engine::GameObject& original, const glm::vec3& position) {
    // A parked copy is moved before it is switched on, so it starts at the new place, and its
    // timer is armed afresh.
    if (engine::GameObject* parked = Pool().TakeParked(original)) {
        parked->transform().SetPosition(position);
        parked->SetActive(true);
        if (auto* life = parked->GetComponent<TimeToLive>()) life->Arm();
        return *parked;
    }
    engine::GameObject& effect = engine::Instantiate(original, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only an effect that ends by itself comes back.
    if (effect.GetComponent<TimeToLive>()) Pool().Lend(original, effect);
    return effect;
}

bool EffectPool::Owns(const engine::GameObject& effect) { return Pool().Owns(effect); }

bool EffectPool::Return(engine::GameObject& effect) {
    // Park refuses an effect the pool did not lend, which is then left active.
    if (!Pool().Park(effect)) return false;
    effect.SetActive(false);
    return true;
}
