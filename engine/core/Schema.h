/*
 * Turns a type's Describe function into a TypeInfo table that loads, saves, copies and calls its
 * members by name. BuildType runs Describe once with a Schema, and each field, property or method
 * call there appends an entry of lambdas taking void pointers. Those lambdas hand the work to the
 * FieldTraits specialisation for the member's type, and vectors and nested records recurse through
 * the same traits. Loading reports errors through LoadContext, which holds the JSON path, so each
 * PushPath is matched by a PopPath once the element has loaded.
 */
#pragma once
// Schema<T>: the builder each type's Describe fills in, and the field traits that load,
// save and copy every supported field kind.
#include <array>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberRange.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Enum names come from an ADL function next to the enum:
//   inline constexpr auto EnumEntries(UNITSTATE) { return std::array{std::pair{"IDLE", UNITSTATE::IDLE}, ...}; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumEntries(e); };

// Components have a Describe as well, so they are excluded by hand; otherwise a component type
// would also match the nested record traits.
template <class T>
concept SchemaRecord = requires { T::Describe; } && !std::is_base_of_v<Component, T>;

template <class T>
concept AssetType = std::is_base_of_v<Asset, T>;

template <class T>
const TypeInfo& BuildType();

// Left undefined on purpose: registering a member whose type has no specialisation below stops the
// build instead of failing at load.
template <class M>
struct FieldTraits;

namespace detail {
// Callers read the JSON value straight after their check, so they depend on this not returning.
[[noreturn]] inline void Expect(LoadContext& ctx, const char* what) {
    ctx.Fail(std::string("expected ") + what);
    __builtin_unreachable();  // Fail always throws; the compiler cannot see through the virtual call
}

// A number a float holds: 1e308 would become infinity, and infinity poisons every sum it joins.
float NumberOf(const Json& j, LoadContext& ctx);
// An integer an int holds: 2^63 would be cut to some other number.
int IntegerOf(const Json& j, LoadContext& ctx);
// Fails at the first number of j (a number, or arrays of them) outside range.
void CheckRange(const Json& j, const NumberRange& range, LoadContext& ctx);

template <int N>
glm::vec<N, float> VectorOf(const Json& j, LoadContext& ctx) {
    // The size must match exactly: [1, 2] is refused for a vec3 rather than padded with zero.
    if (!j.is_array() || j.size() != N) Expect(ctx, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        // Tested before the index is pushed, so a non-number is reported against the whole vector,
        // while a number too large for a float is reported at its index.
        if (!j[i].is_number()) Expect(ctx, "numbers");
        ctx.PushPath(std::to_string(i));
        v[i] = NumberOf(j[i], ctx);
        ctx.PopPath();
    }
    return v;
}

std::string ObjectLabel(const Object* o);
}  // namespace detail

template <class M>
    requires(std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
             std::is_same_v<M, std::string>)
struct FieldTraits<M> {
    static void Load(M& out, const Json& j, LoadContext& ctx) {
        // The kinds are not mixed: 1 is refused for a bool, and true or 3.0 for an int. A float
        // does take a whole number such as 3.
        if constexpr (std::is_same_v<M, bool>) {
            if (!j.is_boolean()) detail::Expect(ctx, "true or false");
            out = j.get<bool>();
        } else if constexpr (std::is_same_v<M, int>) {
            out = detail::IntegerOf(j, ctx);
        } else if constexpr (std::is_same_v<M, float>) {
            out = detail::NumberOf(j, ctx);
        } else {
            if (!j.is_string()) detail::Expect(ctx, "a string");
            out = j.get<std::string>();
        }
    }
    static Json Save(const M& v) { return Json(v); }
    static void Copy(M& dst, const M& src, const CopyContext&) { dst = src; }
};

template <int N>
struct FieldTraits<glm::vec<N, float>> {
    using V = glm::vec<N, float>;
    static void Load(V& out, const Json& j, LoadContext& ctx) { out = detail::VectorOf<N>(j, ctx); }
    static Json Save(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

// Rotations are written as Euler degrees.
template <>
struct FieldTraits<glm::quat> {
    // The quaternion keeps the rotation and not the three angles, so Save may write other angles
    // than were read, for the same rotation.
    static void Load(glm::quat& out, const Json& j, LoadContext& ctx) { out = QuatFromEuler(detail::VectorOf<3>(j, ctx)); }
    static Json Save(const glm::quat& q) { return FieldTraits<glm::vec3>::Save(EulerFromQuat(q)); }
    static void Copy(glm::quat& dst, const glm::quat& src, const CopyContext&) { dst = src; }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static void Load(Color& out, const Json& j, LoadContext& ctx);
    // Writes four numbers whichever form was read, so a colour given as "#rrggbb" comes back as an
    // array with alpha 1.
    static Json Save(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(Color& dst, const Color& src, const CopyContext&) { dst = src; }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static void Load(E& out, const Json& j, LoadContext& ctx) {
        // An enum without EnumEntries has no list to check against, so it takes any integer an int
        // holds and refuses names.
        if constexpr (!NamedEnum<E>) {
            if (j.is_number_integer()) {
                out = static_cast<E>(detail::IntegerOf(j, ctx));
                return;
            }
        } else {
            // A number must be one of the listed values: any other would leave the field
            // in a state no switch over the enum handles.
            if (j.is_number_integer()) {
                const int n = detail::IntegerOf(j, ctx);
                // The E{} argument only lets the compiler find the right EnumEntries; its value
                // does not matter.
                for (const auto& entry : EnumEntries(E{})) {
                    if (static_cast<int>(entry.second) == n) {
                        out = entry.second;
                        return;
                    }
                }
                ctx.Fail("no value " + std::to_string(n) + " in this enum");
            }
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                for (const auto& [name, value] : EnumEntries(E{})) {
                    if (s == name) {
                        out = value;
                        return;
                    }
                }
                ctx.Fail("unknown value '" + s + "'");
            }
        }
        detail::Expect(ctx, "an enum name or number");
    }
    static Json Save(const E& v) {
        if constexpr (NamedEnum<E>) {
            // If two names share a value the first listed is written. A value that is not in the
            // list falls through to its number.
            for (const auto& [name, value] : EnumEntries(E{})) {
                if (value == v) return Json(name);
            }
        }
        return Json(static_cast<int>(v));
    }
    static void Copy(E& dst, const E& src, const CopyContext&) { dst = src; }
};

// "#id" for objects, "#id/Type" for components, "$prefab" for prefab templates, null.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) detail::Expect(ctx, "a reference string (\"#id\", \"#id/Type\" or \"$prefab\")");
        const std::string s = j.get<std::string>();
        if constexpr (std::is_same_v<T, GameObject>) {
            out = ctx.ResolveObject(s);
        } else {
            // The cast is unchecked. It relies on ResolveComponent giving back null or a component
            // of the type passed to it.
            out = static_cast<T*>(ctx.ResolveComponent(s, T::StaticType()));
        }
    }
    static Json Save(const Ref<T>& r) {
        const T* t = r.get();
        return t ? Json(detail::ObjectLabel(t)) : Json(nullptr);
    }
    // Goes through Remap instead of plain assignment, so the copy context decides which object the
    // copied reference points at.
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
        dst = static_cast<T*>(ctx.Remap(src.get()));
    }
};

// Assets: "@folder/name".
template <AssetType T>
struct FieldTraits<std::shared_ptr<T>> {
    static void Load(std::shared_ptr<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        // rfind with position 0 can match only at the start, so this is a test for a leading '@'.
        // The substr below then drops it: "@ui/icon" loads "ui/icon".
        if (!j.is_string() || j.get<std::string>().rfind('@', 0) != 0) detail::Expect(ctx, "an asset reference \"@folder/name\"");
        // A load error is caught and raised again through ctx.Fail, so that it is reported with
        // the place in the content file that asked for the asset.
        try {
            out = Assets::Load<T>(j.get<std::string>().substr(1));
        } catch (const std::exception& e) {
            ctx.Fail(std::string("asset ") + j.get<std::string>() + " did not load: " + e.what());
        }
    }
    static Json Save(const std::shared_ptr<T>& a) { return a ? Json("@" + a->key) : Json(nullptr); }
    // Copies the pointer, so both owners share one asset.
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CopyContext&) { dst = src; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static void Load(std::vector<E>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) detail::Expect(ctx, "an array");
        // Clearing before the resize makes every element start from its default. Without it, a
        // record element that omits a key would keep the value of whatever stood at that index
        // before.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.PushPath(std::to_string(i));
            FieldTraits<E>::Load(out[i], j[i], ctx);
            ctx.PopPath();
        }
    }
    static Json Save(const std::vector<E>& v) {
        Json a = Json::array();
        for (const E& e : v) a.push_back(FieldTraits<E>::Save(e));
        return a;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const CopyContext& ctx) {
        // Elements are copied one by one rather than by vector assignment, so references inside
        // them are remapped too.
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<E>::Copy(dst[i], src[i], ctx);
    }
};

// Nested plain records with a schema of their own.
template <SchemaRecord R>
struct FieldTraits<R> {
    // Only the keys present are loaded, so a field the document leaves out keeps the value it
    // already has in out. An unknown key fails the load, which catches misspelt names.
    static void Load(R& out, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) detail::Expect(ctx, "an object");
        const TypeInfo& type = R::StaticType();
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.PushPath(it.key());
            const FieldInfo* f = type.FindField(it.key());
            if (!f) ctx.Fail("unknown field '" + it.key() + "' of " + type.name);
            f->load(&out, it.value(), ctx);
            ctx.PopPath();
        }
    }
    static Json Save(const R& r) {
        Json o = Json::object();
        R::StaticType().ForEachField([&](const FieldInfo& f) { o[f.name] = f.save(&r); });
        return o;
    }
    // Copies field by field so that references in the record go through Remap; members not named
    // in Describe are not copied.
    static void Copy(R& dst, const R& src, const CopyContext& ctx) {
        R::StaticType().ForEachField([&](const FieldInfo& f) { f.copy(&dst, &src, ctx); });
    }
};

namespace detail {
template <class A>
std::decay_t<A> ArgAs(const Value& v);

// Decay removes const and references, so a const std::string& parameter counts as String. Every
// type not listed falls to Object.
template <class A>
constexpr ArgKind KindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else return ArgKind::Object;
}

GameObject* ArgObject(const Value& v);
void RefuseArgument(const char* typeName, const char* method, ArgKind wanted, const Value& given);

// The argument as the parameter's type; it has been checked with ArgFits, and no
// argument gives the type's default.
template <class A>
std::decay_t<A> ArgAs(const Value& v) {
    using D = std::decay_t<A>;
    // A value may hold a different number kind from the parameter, so it is converted: 2.7 becomes
    // 2 for an int, and any nonzero number becomes true for a bool.
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float>) {
        if (const bool* b = std::get_if<bool>(&v)) return static_cast<D>(*b);
        if (const int* i = std::get_if<int>(&v)) return static_cast<D>(*i);
        if (const float* f = std::get_if<float>(&v)) return static_cast<D>(*f);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        const std::string* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    } else {
        // The value here is a GameObject pointer, possibly null, so a method with an Object
        // argument must take a type that such a pointer converts to, or it does not compile.
        return ArgObject(v);
    }
}
}  // namespace detail

// Works only while Describe runs: it holds a reference to the TypeInfo and nothing else, so the
// entries it adds outlive it. Each call returns the schema itself, so calls can be chained.
template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    // A public data member, by the name content files use; range bounds its numbers.
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    Schema& field(const char* name, M C::*member, std::optional<NumberRange> range = std::nullopt) {
        FieldInfo f;
        f.name = name;
        f.save = [member](const void* owner) { return FieldTraits<M>::Save(Self(owner)->*member); };
        // The range is checked on the raw JSON before Load, so a value out of range leaves the
        // member untouched.
        f.load = [member, range](void* owner, const Json& j, LoadContext& ctx) {
            if (range) detail::CheckRange(j, *range, ctx);
            FieldTraits<M>::Load(Self(owner)->*member, j, ctx);
        };
        f.copy = [member](void* dst, const void* src, const CopyContext& ctx) {
            FieldTraits<M>::Copy(Self(dst)->*member, Self(src)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through a getter and setter (for fields with side effects).
    template <class V, class C1, class C2, class S>
    Schema& property(const char* name, V (C1::*get)() const, void (C2::*set)(S),
                     std::optional<NumberRange> range = std::nullopt) {
        using D = std::decay_t<V>;
        FieldInfo f;
        f.name = name;
        f.save = [get](const void* owner) { return FieldTraits<D>::Save((Self(owner)->*get)()); };
        f.load = [set, range](void* owner, const Json& j, LoadContext& ctx) {
            if (range) detail::CheckRange(j, *range, ctx);
            // Loaded into a fresh value first, so the setter runs once, with a complete value, and
            // not at all if loading fails. A record value starts from its defaults here, not from
            // what the getter returns.
            D v{};
            FieldTraits<D>::Load(v, j, ctx);
            (Self(owner)->*set)(v);
        };
        // Copying goes through the setter, so its side effects happen on the destination. The
        // value is passed as it is, without Remap.
        f.copy = [get, set](void* dst, const void* src, const CopyContext&) { (Self(dst)->*set)((Self(src)->*get)()); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method callable by name with no argument.
    template <class C, class R>
        requires std::is_base_of_v<C, T>
    Schema& method(const char* name, R (C::*fn)()) {
        MethodInfo m;
        m.name = InternName(name);
        m.arg = ArgKind::None;
        // The passed value is ignored and the method's result is dropped.
        m.call = [fn](void* owner, const Value&) { (Self(owner)->*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // A method callable by name with one argument (bool, int, float, string or object).
    template <class C, class R, class A>
        requires std::is_base_of_v<C, T>
    Schema& method(const char* name, R (C::*fn)(A)) {
        MethodInfo m;
        m.name = InternName(name);
        m.arg = detail::KindOf<A>();
        // The argument's kind is known only at the call, so it is tested each time; a mismatch is
        // logged and the method is not run. The lambda keeps the name pointer itself, so name must
        // outlive the TypeInfo, as a string literal does.
        m.call = [fn, name](void* owner, const Value& v) {
            constexpr ArgKind wanted = detail::KindOf<A>();
            if (!ArgFits(wanted, KindOfValue(v))) {
                detail::RefuseArgument(T::kTypeName, name, wanted, v);
                return;
            }
            (Self(owner)->*fn)(detail::ArgAs<A>(v));
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    // A component must be passed in as the address of its Component part. The cast goes back
    // through Component because, with several base classes, that address can differ from the
    // address of T, and a direct cast from void* would not correct it. Records are cast directly.
    static T* Self(void* p) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(p));
        else return static_cast<T*>(p);
    }
    static const T* Self(const void* p) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<const T*>(static_cast<const Component*>(p));
        else return static_cast<const T*>(p);
    }

    TypeInfo& info_;
};

// Builds a type's schema once, on first use, and registers it by name.
template <class T>
const TypeInfo& BuildType() {
    // A function static, so the lambda runs once even if threads race to the first use. Describe
    // must not call T::StaticType() itself, since that would re-enter the initialisation; the
    // field lambdas may, because they run later.
    static const TypeInfo& info = [] () -> const TypeInfo& {
        // Static so that its address stays valid for the registry and for derived types that point
        // to it as their base.
        static TypeInfo t;
        t.name = T::kTypeName;
        // Builds the base type first if needed, so a base is registered before the types derived
        // from it. A Base of void ends the chain.
        if constexpr (!std::is_void_v<typename T::Base>) t.base = &T::Base::StaticType();
        // Abstract components, those without a default constructor and plain records get no create
        // function.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        Schema<T> schema(t);
        T::Describe(schema);
        // Added only after Describe has run, so the registry receives a type with its fields and
        // methods in place.
        TypeRegistry::Add(t);
        return t;
    }();
    return info;
}

// Defines a type's StaticType in its source file; write Class::Describe after it.
#define ALLEY_TYPE(Class) \
    const ::engine::TypeInfo& Class::StaticType() { return ::engine::BuildType<Class>(); }

}  // namespace engine
