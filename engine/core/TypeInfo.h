#pragma once
// The schema of a component or record type: its name, public fields and methods callable
// by name. Scene loading, Instantiate, messages, Invoke, animation events, UI bindings and
// the scene runner's dump all go through it.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Name.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class GameObject;
class Object;
class TypeInfo;

using Json = nlohmann::json;

// What a field loader needs from the file being read: references by id, assets, prefabs,
// and the JSON path for error messages.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // "#id" -> the object; "$prefab" -> the prefab's template. Throws a ContentError.
    virtual GameObject* ResolveObject(const std::string& text) = 0;
    // "#id/Type" (or "#id" with the wanted type) -> the first component of that type.
    virtual Component* ResolveComponent(const std::string& text, const TypeInfo& wanted) = 0;
    // Throws a ContentError naming the file and the current path.
    [[noreturn]] virtual void Fail(const std::string& reason) = 0;
    // Path bookkeeping for messages: "/objects/3/components/0/fields/speed".
    virtual void PushPath(std::string_view segment) = 0;
    virtual void PopPath() = 0;
};

// Maps originals to copies while an object tree is instantiated.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    // The copy of an object or component inside the copied subtree, or the original.
    virtual Object* Remap(Object* original) const = 0;
};

struct FieldInfo {
    std::string name;
    std::function<Json(const void* owner)> save;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> load;
    std::function<void(void* dst, const void* src, const CopyContext& ctx)> copy;
};

enum class ArgKind { None, Bool, Int, Float, String, Object };

ArgKind KindOfValue(const Value& v);
const char* ArgKindName(ArgKind kind);
// Whether a call's argument suits a parameter: the same kind, one number kind for another
// (bool, int and float convert), or no argument at all (the parameter's default, as Invoke
// gives). Anything else is refused: a string or an object silently turned into 0 hides a
// wrong binding.
bool ArgFits(ArgKind wanted, ArgKind given);

struct MethodInfo {
    NameId name = 0;
    ArgKind arg = ArgKind::None;
    // owner is the Component* of the receiver. An argument that does not fit is refused
    // with a log line, and the method is not called.
    std::function<void(void* owner, const Value& arg)> call;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    // Components only: makes a default instance.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // this type's own fields, in declaration order
    std::vector<MethodInfo> methods;  // this type's own methods

    bool IsA(const TypeInfo& other) const;
    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(NameId method) const;
    // Base fields first, then this type's.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

// Every named type: components by name for scene files, records for nested values.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine
