#pragma once
// Ref<T>: the only way to hold another object or component. A weak handle: it reads
// null once its target has been destroyed.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot_ = target->handleSlot();
            generation_ = target->handleGeneration();
        }
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
