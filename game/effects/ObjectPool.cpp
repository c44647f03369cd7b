/*
 * Tracks copies in two lists: Lend and TakeParked put a copy on lent_, and Park moves it to
 * parked_. Originals and copies are matched by address. The pool itself never creates, shows,
 * hides or destroys an object.
 */
#include "game/effects/ObjectPool.h"

#include <algorithm>

#include "engine/core/World.h"

namespace {
bool Gone(const auto& entry) { return !entry.copy; }
}  // namespace

engine::GameObject* ObjectPool::TakeParked(const engine::GameObject& original) {
    const engine::World* world = &engine::World::Current();
    // Dropping dead copies first means the entry found below still has its object.
    std::erase_if(parked_, Gone<Entry>);
    const auto it = std::find_if(parked_.begin(), parked_.end(),
                                 [&](const Entry& e) { return e.world == world && e.original == &original; });
    if (it == parked_.end()) return nullptr;
    engine::GameObject* copy = it->copy.get();
    parked_.erase(it);
    lent_.push_back({world, &original, copy});
    return copy;
}

// For a newly made copy; one from TakeParked is already on the lent list.
void ObjectPool::Lend(const engine::GameObject& original, engine::GameObject& copy) {
    lent_.push_back({&copy.world(), &original, &copy});
}

std::vector<ObjectPool::Entry>::iterator ObjectPool::FindLent(const engine::GameObject& copy) {
    std::erase_if(lent_, Gone<Entry>);
    return std::find_if(lent_.begin(), lent_.end(), [&](const Entry& e) { return e.copy.get() == &copy; });
}

bool ObjectPool::Owns(const engine::GameObject& copy) { return FindLent(copy) != lent_.end(); }

bool ObjectPool::Park(engine::GameObject& copy) {
    const auto it = FindLent(copy);
    if (it == lent_.end()) return false;
    // The entry is copied before the erase, which invalidates the iterator.
    parked_.push_back(*it);
    lent_.erase(it);
    return true;
}
