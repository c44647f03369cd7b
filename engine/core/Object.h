#pragma once
// Base of everything a Ref can point at (game objects and components). Each object
// owns a slot in one handle table; a destroyed object's slot changes generation, so
// every Ref to it reads null from then on and none can dangle.
#include <cstdint>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

    // The live object in a slot, or null if it has gone since the handle was taken.
    static Object* Resolve(uint32_t slot, uint32_t generation);

private:
    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace engine
