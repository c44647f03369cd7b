/*
 * Turns a bindings document into an InputBindings value and looks up actions and axes in it by
 * name. Parse drives a small strict reader whose helpers carry the JSON path of the value in hand,
 * so a failure names the exact spot. The first problem throws, so a caller gets either a complete
 * set of bindings or none. Actions that share another's keys are filled in by a second pass, once
 * all the actions have been read.
 */
#include "engine/input/InputBindings.h"

#include <initializer_list>
#include <optional>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/input/InputNames.h"

#include <SDL.h>

namespace engine {

namespace {

class Parser {
public:
    // Keeps a reference to the file name, not a copy, so the string must outlive the parser.
    // Parse's own argument does.
    explicit Parser(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw ContentError(file_, path, reason);
    }

    // Checks only for keys outside the list, so a misspelt setting fails instead of silently
    // leaving its default. A listed key may be absent; callers test with contains.
    void ExpectObject(const Json& j, const std::string& path, std::initializer_list<const char*> keys) const {
        if (!j.is_object()) Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail(path + "/" + it.key(), "unknown key");
        }
    }

    // Both limits are allowed values. The check runs after the conversion to float, so the value
    // tested is the one that gets stored.
    float Number(const Json& j, const std::string& path, float lo, float hi) const {
        if (!j.is_number()) Fail(path, "expected a number");
        const float v = j.get<float>();
        if (v < lo || v > hi) Fail(path, "expected a number from " + Text(lo) + " to " + Text(hi));
        return v;
    }

    // Adds the index to the path for each element: a bad second key of Punch is reported at
    // /actions/Punch/keys/1. An empty array is accepted and binds nothing.
    template <class T, class Lookup>
    std::vector<T> Names(const Json& j, const std::string& path, const char* what, Lookup lookup) const {
        if (!j.is_array()) Fail(path, "expected an array of names");
        std::vector<T> out;
        for (size_t i = 0; i < j.size(); ++i) out.push_back(Name<T>(j[i], path + "/" + std::to_string(i), what, lookup));
        return out;
    }

    // T can't be deduced from the arguments, so callers spell it out. The lookup must return
    // something convertible to optional<T>, with empty meaning an unknown name.
    template <class T, class Lookup>
    T Name(const Json& j, const std::string& path, const char* what, Lookup lookup) const {
        if (!j.is_string()) Fail(path, std::string("expected a ") + what + " name");
        const std::optional<T> v = lookup(j.get<std::string>());
        if (!v) Fail(path, std::string("unknown ") + what + " '" + j.get<std::string>() + "'");
        return *v;
    }

    std::vector<int32_t> Keys(const Json& j, const std::string& path) const {
        return Names<int32_t>(j, path, "key", InputNames::Key);
    }

    ActionBinding Action(const std::string& name, const Json& j, const std::string& path) const {
        ExpectObject(j, path, {"keys", "mouse", "gamepad", "as"});
        ActionBinding a;
        a.name = name;
        if (j.contains("as")) {
            // A sharing action can't list keys of its own, because ResolveShared would overwrite
            // them. {"as": "Punch", "keys": ["J"]} has size 2 and fails here.
            if (j.size() != 1 || !j["as"].is_string()) Fail(path + "/as", "expected only the name of another action");
            a.as = j["as"].get<std::string>();
            return a;
        }
        if (j.contains("keys")) a.keys = Keys(j["keys"], path + "/keys");
        if (j.contains("mouse")) a.mouseButtons = Names<int>(j["mouse"], path + "/mouse", "mouse button", InputNames::MouseButton);
        if (j.contains("gamepad")) {
            const Json& pad = j["gamepad"];
            if (!pad.is_array()) Fail(path + "/gamepad", "expected an array of names");
            for (size_t i = 0; i < pad.size(); ++i) {
                const std::string p = path + "/gamepad/" + std::to_string(i);
                if (!pad[i].is_string()) Fail(p, "expected a gamepad button or trigger name");
                const std::string s = pad[i].get<std::string>();
                // Button names are tried first, then axes. A stick axis such as leftx is a known
                // axis but not a trigger, so it ends in the same error as an unknown name.
                if (auto b = InputNames::GamepadButton(s)) {
                    a.gamepadButtons.push_back(*b);
                } else if (auto ax = InputNames::GamepadAxis(s); ax && IsTrigger(*ax)) {
                    a.gamepadTriggers.push_back(*ax);
                } else {
                    Fail(p, "unknown gamepad button or trigger '" + s + "'");
                }
            }
        }
        return a;
    }

    DirectionBinding Direction(const Json& j, const std::string& path) const {
        ExpectObject(j, path, {"up", "down", "left", "right", "stick"});
        DirectionBinding d;
        // Must stay in the order of DirectionBinding::Side, since s indexes the arrays: "left" is
        // at 2, which is kLeft.
        const char* sides[] = {"up", "down", "left", "right"};
        for (int s = 0; s < 4; ++s) {
            if (!j.contains(sides[s])) continue;
            const std::string p = path + "/" + sides[s];
            const Json& side = j[sides[s]];
            ExpectObject(side, p, {"keys", "gamepad"});
            if (side.contains("keys")) d.keys[s] = Keys(side["keys"], p + "/keys");
            if (side.contains("gamepad"))
                d.gamepadButtons[s] = Names<int>(side["gamepad"], p + "/gamepad", "gamepad button", InputNames::GamepadButton);
        }
        if (j.contains("stick")) {
            const Json& s = j["stick"];
            // A value that isn't a string compares unequal to both names and falls through to the
            // error, so no type check is needed first.
            if (s == "left") d.stick = 0;
            else if (s == "right") d.stick = 1;
            else Fail(path + "/stick", "expected \"left\" or \"right\"");
        }
        return d;
    }

    AxisBinding Axis(const std::string& name, const Json& j, const std::string& path) const {
        ExpectObject(j, path, {"positive", "negative", "gamepad", "invert", "mouse", "sensitivity"});
        AxisBinding a;
        a.name = name;
        if (j.contains("positive")) a.positive = Keys(j["positive"], path + "/positive");
        if (j.contains("negative")) a.negative = Keys(j["negative"], path + "/negative");
        // Takes sticks and triggers alike, unlike an action's gamepad list. When absent, the index
        // stays at -1.
        if (j.contains("gamepad")) a.gamepadAxis = Name<int>(j["gamepad"], path + "/gamepad", "gamepad axis", InputNames::GamepadAxis);
        if (j.contains("invert")) {
            if (!j["invert"].is_boolean()) Fail(path + "/invert", "expected true or false");
            a.invert = j["invert"].get<bool>();
        }
        if (j.contains("mouse")) {
            const Json& m = j["mouse"];
            if (m == "x") a.mouse = AxisBinding::Mouse::X;
            else if (m == "y") a.mouse = AxisBinding::Mouse::Y;
            else Fail(path + "/mouse", "expected \"x\" or \"y\"");
        }
        if (j.contains("sensitivity")) a.sensitivity = Number(j["sensitivity"], path + "/sensitivity", -1000.0f, 1000.0f);
        return a;
    }

private:
    static bool IsTrigger(int axis) { return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT; }
    // Formats a limit for an error message. to_string writes six decimals, so 0.95 becomes
    // "0.950000" and is trimmed to "0.95"; 1000 becomes "1000." and then loses the point. The
    // point stops the trimming before it reaches the zeros of the whole part.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const std::string& file_;
};

}  // namespace

// The result points into the actions vector, so adding or removing actions invalidates it.
const ActionBinding* InputBindings::FindAction(std::string_view name) const {
    const int i = ActionIndex(name);
    return i < 0 ? nullptr : &actions[i];
}

// Linear search for an exact, case-sensitive match; -1 when there is none.
int InputBindings::ActionIndex(std::string_view name) const {
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The lists are copies, so run this again after changing an action that others share. Repeating it
// is harmless, as each run replaces the lists whole. It follows one level only: the target must
// have keys of its own, which Parse enforces. The pointer from FindAction stays valid because the
// loop never resizes the vector.
void InputBindings::ResolveShared() {
    for (ActionBinding& a : actions) {
        if (a.as.empty()) continue;
        const ActionBinding* from = FindAction(a.as);
        if (!from) continue;
        a.keys = from->keys;
        a.mouseButtons = from->mouseButtons;
        a.gamepadButtons = from->gamepadButtons;
        a.gamepadTriggers = from->gamepadTriggers;
    }
}

const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    for (const AxisBinding& a : axes) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

InputBindings InputBindings::Parse(const Json& document, const std::string& file) {
    const Parser p(file);
    // An absent section leaves the member defaults in place, such as 0.2 for the dead zone.
    p.ExpectObject(document, "", {"deadZone", "triggerThreshold", "actions", "direction", "axes"});
    InputBindings b;
    if (document.contains("deadZone")) b.deadZone = p.Number(document["deadZone"], "/deadZone", 0.0f, 0.95f);
    if (document.contains("triggerThreshold"))
        b.triggerThreshold = p.Number(document["triggerThreshold"], "/triggerThreshold", 0.0f, 1.0f);
    if (document.contains("actions")) {
        const Json& actions = document["actions"];
        if (!actions.is_object()) p.Fail("/actions", "expected an object of actions by name");
        for (auto it = actions.begin(); it != actions.end(); ++it)
            b.actions.push_back(p.Action(it.key(), it.value(), "/actions/" + it.key()));
    }
    // Runs after all actions are read because a target may come later in the list, as when Kick
    // shares Punch. It rejects a missing target, an action naming itself and a chain of sharing
    // actions.
    for (const ActionBinding& a : b.actions) {
        if (a.as.empty()) continue;
        const ActionBinding* from = b.FindAction(a.as);
        if (!from || !from->as.empty()) p.Fail("/actions/" + a.name + "/as", "expected an action with keys of its own");
    }
    b.ResolveShared();
    if (document.contains("direction")) b.direction = p.Direction(document["direction"], "/direction");
    if (document.contains("axes")) {
        const Json& axes = document["axes"];
        if (!axes.is_object()) p.Fail("/axes", "expected an object of axes by name");
        for (auto it = axes.begin(); it != axes.end(); ++it) b.axes.push_back(p.Axis(it.key(), it.value(), "/axes/" + it.key()));
    }
    return b;
}

// Builds a new object on each call. A ContentError from Parse passes through to the caller.
std::shared_ptr<InputBindings> InputBindings::Load(const std::string& file) {
    return std::make_shared<InputBindings>(Parse(Content::ReadJson(file), file));
}

}  // namespace engine
