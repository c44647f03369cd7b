/*
 * Hashes the state of the fighters into one number and runs a callback once per second of game
 * time. The hash depends on the order in which values go in, so changing the order or the set of
 * fields changes every checksum.
 */
#include "game/app/FighterChecksum.h"

#include <cstring>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyActions.h"

namespace {
// FNV-1a, 64 bits: plain, and the same on every platform.
class Fnv {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
    }
    // Hashes the raw bits, so even 0.0 and -0.0 differ.
    void Add(float v) { Add(&v, sizeof v); }
    void Add(int32_t v) { Add(&v, sizeof v); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
}  // namespace

uint64_t FighterChecksum(engine::World& world) {
    Fnv fnv;
    for (const HealthSystem* health : world.FindObjectsOfType<HealthSystem>()) {
        engine::GameObject& fighter = health->gameObject();
        const glm::vec3 p = fighter.transform().position();
        fnv.Add(p.x);
        fnv.Add(p.y);
        fnv.Add(p.z);
        fnv.Add(static_cast<int32_t>(health->CurrentHp));
        // Stays -1 for a fighter with neither component; with both, the enemy state wins.
        int32_t state = -1;
        if (const UnitState* unit = fighter.GetComponent<UnitState>()) state = static_cast<int32_t>(unit->currentState);
        if (const EnemyActions* enemy = fighter.GetComponent<EnemyActions>()) state = static_cast<int32_t>(enemy->enemyState);
        fnv.Add(state);
    }
    return fnv.value();
}

void CheckEverySecond(engine::World& world, std::function<void(int second)> check) {
    // Shared, because the hook is a copyable function and its copies must advance one counter.
    auto next = std::make_shared<int>(1);
    world.hooks().endOfFrame.push_back([&world, next, check = std::move(check)] {
        // A hair short counts as there: sums of frame times are never exact.
        while (world.time().unscaledTime >= *next - 1e-9) check((*next)++);
    });
}
