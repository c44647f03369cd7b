#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/Name.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
bool IsNamed(const TypeInfo* type, std::string_view name) {
    for (; type; type = type->base) {
        if (type->name == name) return true;
    }
    return false;
}
}  // namespace

void PersistentCall::Invoke(const Value& eventValue, std::string_view owner) const {
    GameObject* go = target.get();
    if (!go) {
        Log::Warning("UI: '" + std::string(owner) + "' calls '" + method + "' on an object that is gone");
        return;
    }
    const NameId id = InternName(method);
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isDestroyed() || (!component.empty() && !IsNamed(&c->type(), component))) continue;
        if (const MethodInfo* m = c->type().FindMethod(id)) {
            const bool given = !std::holds_alternative<std::monostate>(argument);
            m->call(c, m->arg == ArgKind::None ? Value{} : given ? argument : eventValue);
            return;
        }
    }
    Log::Warning("UI: '" + std::string(owner) + "' calls '" + method + "', which no component of '" + go->name + "' has");
}

}  // namespace engine
