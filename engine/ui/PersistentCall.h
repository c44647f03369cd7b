#pragma once
// One call a UI event makes, written in the scene: a method of the target object's first
// component that has it (or of the named component type), through the schema by name.
//   {"target": "#menu", "method": "level_btn_pressed", "arg": 3}
//   {"target": "#hud", "component": "IngameGui", "method": "music_clicked", "argObject": "#music_btn"}
// Without an argument, a method that takes one gets the event's own value (a slider's
// value), or nothing.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Value argument;

    // A missing target or method is a scene set-up failure: one log line naming the owner, no call.
    void Invoke(const Value& eventValue, std::string_view owner) const;

    // The receiver: the first live component of the target (of the named type, if given)
    // that has the method; both null when there is none.
    struct Receiver {
        Component* component = nullptr;
        const MethodInfo* method = nullptr;
    };
    Receiver Find() const;
};

}  // namespace engine
