/*
 * Holds the parts of schema loading that need no template: reading colours and numbers from JSON,
 * range checks, and the helpers for calls by name. Bad content ends in ctx.Fail, which throws, so
 * the code after a check can rely on it. A wrong call argument is only logged.
 */
#include "engine/core/Schema.h"

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

void FieldTraits<Color>::Load(Color& out, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length picks the form: "#ff8000" has 7 characters and gives 1, 0.502, 0 with alpha
        // left at 255, so opaque.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) detail::Expect(ctx, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        out = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::Expect(ctx, "a colour [r, g, b] or [r, g, b, a]");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) c[i] = detail::NumberOf(j[i], ctx);
    out = Color{c[0], c[1], c[2], c[3]};
}

namespace detail {

float NumberOf(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) Expect(ctx, "a number");
    const double v = j.get<double>();
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(v >= -FLT_MAX && v <= FLT_MAX)) ctx.Fail("expected a number a float holds, got " + j.dump());
    return static_cast<float>(v);
}

int IntegerOf(const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) Expect(ctx, "an integer");
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would be -1
    // and pass.
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                             : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (!fits) ctx.Fail("expected an integer an int holds, got " + j.dump());
    return j.get<int>();
}

void CheckRange(const Json& j, const NumberRange& range, LoadContext& ctx) {
    // Anything that is neither a number nor an array passes here; the field's own Load reports the
    // wrong type.
    if (j.is_number() && !range.Contains(j.get<double>())) ctx.Fail("expected a number " + range.Words() + ", got " + j.dump());
    if (!j.is_array()) return;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.PushPath(std::to_string(i));
        CheckRange(j[i], range, ctx);
        ctx.PopPath();
    }
}

std::string ObjectLabel(const Object* o) {
    if (const auto* go = dynamic_cast<const GameObject*>(o)) return go->name;
    if (const auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().name + "/" + c->type().name;
    return "";
}

void RefuseArgument(const char* typeName, const char* method, ArgKind wanted, const Value& given) {
    Log::Error(std::string("CORE: ") + typeName + "." + method + " takes " + ArgKindName(wanted) + ", was given " +
               ArgKindName(KindOfValue(given)) + "; not called");
}

// Any other kind of value, or none, gives null.
GameObject* ArgObject(const Value& v) {
    if (const Ref<GameObject>* r = std::get_if<Ref<GameObject>>(&v)) return r->get();
    return nullptr;
}

}  // namespace detail
}  // namespace engine
