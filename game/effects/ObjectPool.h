#pragma once
// Copies of resources kept for reuse instead of destroyed: each is lent out while in use
// and parked when done, until a request for the same resource in the same world takes it
// again. Copies that went with their scene or world read null and are dropped when met;
// both lists keep their room, so steady play does not allocate.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

class ObjectPool {
public:
    // A parked copy of original from the current world, now lent; null when there is none.
    engine::GameObject* TakeParked(const engine::GameObject& original);
    void Lend(const engine::GameObject& original, engine::GameObject& copy);
    bool Owns(const engine::GameObject& copy);
    // From lent to parked; false when the copy is not lent from this pool.
    bool Park(engine::GameObject& copy);

private:
    struct Entry {
        const engine::World* world;
        const engine::GameObject* original;
        engine::Ref<engine::GameObject> copy;
    };
    std::vector<Entry>::iterator FindLent(const engine::GameObject& copy);
    std::vector<Entry> lent_;
    std::vector<Entry> parked_;
};
