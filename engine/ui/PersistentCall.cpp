/*
 * Resolves a call by name at the moment the event fires and keeps no result between calls. Invoke
 * checks the target, asks Find for a component and method, then chooses the value to pass.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/Name.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
bool IsNamed(const TypeInfo* type, std::string_view name) {
    // Walks up the base types, so a component name also matches types derived from it.
    for (; type; type = type->base) {
        if (type->name == name) return true;
    }
    return false;
}
}  // namespace

PersistentCall::Receiver PersistentCall::Find() const {
    GameObject* go = target.get();
    if (!go) return {};
    const NameId id = InternName(method);
    for (const auto& owned : go->components()) {
        Component* c = owned.get();
        // A component that passes this test but lacks the method does not end the search; the next
        // one is tried.
        if (c->isDestroyed() || (!component.empty() && !IsNamed(&c->type(), component))) continue;
        if (const MethodInfo* m = c->type().FindMethod(id)) return {c, m};
    }
    return {};
}

void PersistentCall::Invoke(const Value& eventValue, std::string_view owner) const {
    GameObject* go = target.get();
    if (!go) {
        Log::Warning("UI: '" + std::string(owner) + "' calls '" + method + "' on an object that is gone");
        return;
    }
    // Found before the call: the call itself may add components to the target.
    const Receiver r = Find();
    if (!r.method) {
        Log::Warning("UI: '" + std::string(owner) + "' calls '" + method + "', which no component of '" + go->name + "' has");
        return;
    }
    const bool given = !std::holds_alternative<std::monostate>(argument);
    // A method without a parameter gets an empty value even if the scene gives one. Otherwise the
    // written argument wins: with argument 3, a slider event of 0.4 still passes 3.
    r.method->call(r.component, r.method->arg == ArgKind::None ? Value{} : given ? argument : eventValue);
}

}  // namespace engine
