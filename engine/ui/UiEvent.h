#pragma once
// A UI event (a button's click, a slider's change): the calls written in the scene, then
// the listeners code adds and removes by key. Include UiEventField.h where a schema
// describes one.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

public:
    std::vector<PersistentCall> calls;

    void AddListener(const void* key, std::function<void(Args...)> listener) { listeners_.Subscribe(key, std::move(listener)); }
    void RemoveListener(const void* key) { listeners_.Unsubscribe(key); }
    size_t listenerCount() const { return listeners_.ListenerCount(); }

    // owner names the sender in log lines.
    void Invoke(std::string_view owner, Args... args) {
        const Value value = ToValue(args...);
        // By index: a call may add calls to this very event.
        for (size_t i = 0; i < calls.size(); ++i) {
            const PersistentCall call = calls[i];
            call.Invoke(value, owner);
        }
        listeners_.Raise(args...);
    }

private:
    static Value ToValue() { return {}; }
    template <class A>
    static Value ToValue(A a) {
        return Value(a);
    }

    Event<Args...> listeners_;
};

}  // namespace engine
