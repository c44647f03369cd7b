/*
 * Hands each object a table slot on construction and takes it back on destruction; a handle
 * resolves only while its generation equals the slot's.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    // Starts at 1, so a handle with generation 0 does not match a new slot.
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> free;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // Room for every slot to come free, so destroying never allocates: only creating does.
        if (t.free.capacity() < t.slots.capacity()) t.free.reserve(t.slots.capacity());
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    // A handle taken at generation 1 stops matching once this makes it 2, even after another
    // object takes the slot.
    ++s.generation;
    t.free.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const HandleTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
