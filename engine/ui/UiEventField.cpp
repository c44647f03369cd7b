/*
 * Turns lists of persistent calls into scene JSON and back, and copies them between events. Load
 * resets the list and passes each array element to LoadCall, which reads the keys first and then
 * checks the argument against the method they name. Save writes the same keys LoadCall accepts, so
 * the two must change together.
 */
#include "engine/ui/UiEventField.h"

namespace engine {

namespace {
Json ArgumentJson(const Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, Ref<GameObject>>) return FieldTraits<Ref<GameObject>>::Save(x);
            else return Json(x);
        },
        v);
}

void LoadCall(PersistentCall& call, const Json& j, LoadContext& ctx, ArgKind eventValue) {
    if (!j.is_object()) ctx.Fail("expected {\"target\": \"#id\", \"method\": name}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Pushed before the value is read, so a failure below is reported under this key; each
        // push needs its PopPath.
        ctx.PushPath(key);
        const Json& v = it.value();
        if (key == "target") {
            FieldTraits<Ref<GameObject>>::Load(call.target, v, ctx);
        } else if (key == "component" || key == "method") {
            if (!v.is_string() || v.get<std::string>().empty()) ctx.Fail("expected a name");
            (key == "method" ? call.method : call.component) = v.get<std::string>();
        } else if (key == "arg") {
            // Integers are tested before numbers in general, because is_number() is true for both:
            // 2 is stored as an int, 2.5 as a float.
            if (v.is_boolean()) call.argument = v.get<bool>();
            else if (v.is_number_integer()) call.argument = v.get<int>();
            else if (v.is_number()) call.argument = v.get<float>();
            else if (v.is_string()) call.argument = v.get<std::string>();
            else ctx.Fail("expected a bool, number or string (objects go in \"argObject\")");
        } else if (key == "argObject") {
            Ref<GameObject> object;
            FieldTraits<Ref<GameObject>>::Load(object, v, ctx);
            call.argument = object;
        } else {
            ctx.Fail("unknown key");
        }
        ctx.PopPath();
    }
    if (!j.contains("target")) ctx.Fail("a call needs a \"target\"");
    if (!j.contains("method")) ctx.Fail("a call needs a \"method\"");
    // Both keys write call.argument, so with both present one would silently replace the other.
    if (j.contains("arg") && j.contains("argObject")) ctx.Fail("a call takes \"arg\" or \"argObject\", not both");
    // A method no component has yet is reported when the call is made; one that exists
    // must take what the call will hand it.
    if (const MethodInfo* m = call.Find().method) {
        // The call's own argument wins over the event's value: on a slider's float event, "arg":
        // true is checked as a bool, and a call with no argument as a float.
        const ArgKind given = std::holds_alternative<std::monostate>(call.argument) ? eventValue : KindOfValue(call.argument);
        if (!ArgFits(m->arg, given)) {
            // Points at the key that supplied the value, or at "method" when the value comes from
            // the event itself.
            ctx.PushPath(j.contains("arg") ? "arg" : j.contains("argObject") ? "argObject" : "method");
            ctx.Fail("'" + call.method + "' takes " + ArgKindName(m->arg) + ", the call gives " + ArgKindName(given));
        }
    }
}
}  // namespace

void PersistentCallField::Load(std::vector<PersistentCall>& out, const Json& j, LoadContext& ctx, ArgKind eventValue) {
    if (!j.is_array()) ctx.Fail("expected an array of calls");
    // Replaces whatever the list held, so loading again does not append and keys left out keep
    // their defaults.
    out.assign(j.size(), PersistentCall{});
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.PushPath(std::to_string(i));
        LoadCall(out[i], j[i], ctx, eventValue);
        ctx.PopPath();
    }
}

Json PersistentCallField::Save(const std::vector<PersistentCall>& calls) {
    Json a = Json::array();
    for (const PersistentCall& c : calls) {
        Json o = {{"target", FieldTraits<Ref<GameObject>>::Save(c.target)}, {"method", c.method}};
        // Left out when empty, since LoadCall rejects an empty name.
        if (!c.component.empty()) o["component"] = c.component;
        // An object reference gets its own key because LoadCall reads a string under "arg" as
        // plain text. A call without an argument writes neither key.
        if (std::holds_alternative<Ref<GameObject>>(c.argument)) o["argObject"] = ArgumentJson(c.argument);
        else if (!std::holds_alternative<std::monostate>(c.argument)) o["arg"] = ArgumentJson(c.argument);
        a.push_back(std::move(o));
    }
    return a;
}

void PersistentCallField::Copy(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                               const CopyContext& ctx) {
    // Copies everything first, then passes each object reference, target and argument alike,
    // through the context in place, as both source and destination.
    dst = src;
    for (PersistentCall& c : dst) {
        FieldTraits<Ref<GameObject>>::Copy(c.target, c.target, ctx);
        if (auto* object = std::get_if<Ref<GameObject>>(&c.argument)) FieldTraits<Ref<GameObject>>::Copy(*object, *object, ctx);
    }
}

}  // namespace engine
