/*
 * Answers look-ups on type schemas and keeps the table of named types. Each TypeInfo links to its
 * base, so searches start at the type itself and climb, while ForEachField goes to the base first.
 * The registry holds plain pointers, so a schema must outlive its use there.
 */
#include "engine/core/TypeInfo.h"

#include <map>

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

ArgKind KindOfValue(const Value& v) {
    // Indexed by the variant's position, so the order must follow Value's alternatives: a Value
    // holding 2.5f has index 3 and gives Float.
    static constexpr ArgKind kinds[] = {ArgKind::None, ArgKind::Bool, ArgKind::Int, ArgKind::Float, ArgKind::String, ArgKind::Object};
    return kinds[v.index()];
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

bool ArgFits(ArgKind wanted, ArgKind given) {
    const auto number = [](ArgKind k) { return k == ArgKind::Bool || k == ArgKind::Int || k == ArgKind::Float; };
    // A method that wants None takes any argument. With Float wanted, an Int or a Bool fits but a
    // String does not.
    return wanted == ArgKind::None || given == ArgKind::None || wanted == given || (number(wanted) && number(given));
}

const MethodInfo* TypeInfo::FindMethod(NameId method) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const FieldInfo& f : fields) fn(f);
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    // Built on first use, so Add also works from static initialisers.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : Types()) all.push_back(type);
    return all;
}

}  // namespace engine
