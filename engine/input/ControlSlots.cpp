/*
 * Finds the key, button and trigger lists behind a control name and gives a control a new press.
 * Find returns pointers straight into the bindings, so what Rebind does to a slot changes the
 * bindings themselves. Rebind first settles a clash with another listed control, then empties and
 * refills the target, and last lets sharing actions catch up. The text methods use the same lookup
 * to name a control's first key or pad control.
 */
#include "engine/input/ControlSlots.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/input/InputNames.h"

namespace engine {

namespace {

// The position here is used as the index into the direction's key and button lists, so the order
// must agree with DirectionBinding's side constants.
constexpr std::array<std::string_view, 4> kSides{"up", "down", "left", "right"};

int SideIndex(std::string_view control) {
    const auto it = std::find(kSides.begin(), kSides.end(), control);
    return it == kSides.end() ? -1 : static_cast<int>(it - kSides.begin());
}

template <class T>
bool Holds(const std::vector<T>* list, int32_t code) {
    // A null list holds nothing, so a trigger press never matches a direction side.
    return list && std::find(list->begin(), list->end(), code) != list->end();
}

bool Has(const ControlSlots::Slot& s, CapturedPress p) {
    switch (p.kind) {
        case CapturedPress::Kind::Key: return Holds(s.keys, p.code);
        case CapturedPress::Kind::GamepadButton: return Holds(s.buttons, p.code);
        case CapturedPress::Kind::GamepadTrigger: return Holds(s.triggers, p.code);
    }
    return false;
}

// The slot's first press of the same device (a key for a key, a pad control for a pad one).
std::optional<CapturedPress> First(const ControlSlots::Slot& s, CapturedPress::Kind kind) {
    if (kind == CapturedPress::Kind::Key) {
        if (s.keys && !s.keys->empty()) return CapturedPress{kind, s.keys->front()};
        return std::nullopt;
    }
    // Buttons come before triggers, so a trigger counts as the first pad control only when there
    // is no button.
    if (s.buttons && !s.buttons->empty()) return CapturedPress{CapturedPress::Kind::GamepadButton, s.buttons->front()};
    if (s.triggers && !s.triggers->empty()) return CapturedPress{CapturedPress::Kind::GamepadTrigger, s.triggers->front()};
    return std::nullopt;
}

bool Fits(const ControlSlots::Slot& s, CapturedPress p) { return p.kind != CapturedPress::Kind::GamepadTrigger || s.triggers; }

// Empties the slot's list for the press's device (both pad lists for a pad press).
void ClearDevice(ControlSlots::Slot& s, CapturedPress::Kind kind) {
    if (kind == CapturedPress::Kind::Key) {
        s.keys->clear();
        return;
    }
    s.buttons->clear();
    if (s.triggers) s.triggers->clear();
}

void Add(ControlSlots::Slot& s, CapturedPress p) {
    switch (p.kind) {
        case CapturedPress::Kind::Key: s.keys->push_back(p.code); return;
        case CapturedPress::Kind::GamepadButton: s.buttons->push_back(p.code); return;
        case CapturedPress::Kind::GamepadTrigger: s.triggers->push_back(p.code); return;
    }
}

template <class T>
void Replace(std::vector<T>& list, int32_t from, std::optional<int32_t> to) {
    const auto it = std::find(list.begin(), list.end(), static_cast<T>(from));
    if (it == list.end()) return;
    if (to) *it = static_cast<T>(*to);
    else list.erase(it);
}

}  // namespace

ControlSlots::Slot ControlSlots::Find(InputBindings& bindings, std::string_view control) {
    // Sides are looked up first, so an action named "up" could not be reached here.
    if (const int side = SideIndex(control); side >= 0)
        return {&bindings.direction.keys[side], &bindings.direction.gamepadButtons[side], nullptr};
    const int i = bindings.ActionIndex(control);
    // An action whose "as" is set has no slot of its own and is treated like an unknown name.
    if (i < 0 || !bindings.actions[i].as.empty()) return {};
    ActionBinding& a = bindings.actions[i];
    return {&a.keys, &a.gamepadButtons, &a.gamepadTriggers};
}

std::string ControlSlots::Rebind(InputBindings& bindings, const std::vector<std::string>& listed, const std::string& control,
                                 CapturedPress press) {
    Slot target = Find(bindings, control);
    if (!target.keys || !Fits(target, press)) return "";
    // Read before ClearDevice empties the list, as the clashing control may need it.
    const std::optional<CapturedPress> old = First(target, press.kind);
    std::string clash;
    for (const std::string& other : listed) {
        if (other == control) continue;
        Slot s = Find(bindings, other);
        if (!s.keys || !Has(s, press)) continue;
        clash = other;
        // The old press takes the clashing one's place (in the other list of the pad when a
        // button and a trigger swap); one that cannot go there is dropped.
        const bool swap = old && old->kind == press.kind;
        // With Punch on J and Kick on K, giving Punch K finds the clash at Kick, puts J where its
        // K was and returns "Kick". If Punch had no key, Kick's K is simply erased.
        const std::optional<int32_t> to = swap ? std::optional<int32_t>(old->code) : std::nullopt;
        switch (press.kind) {
            case CapturedPress::Kind::Key: Replace(*s.keys, press.code, to); break;
            case CapturedPress::Kind::GamepadButton: Replace(*s.buttons, press.code, to); break;
            case CapturedPress::Kind::GamepadTrigger: Replace(*s.triggers, press.code, to); break;
        }
        // Runs when the old press is of the other pad kind. With Punch on x and Fire on the right
        // trigger, giving Punch that trigger erases it from Fire and adds x to Fire's buttons. A
        // direction side has no place for an old trigger.
        if (old && !swap && Fits(s, *old)) Add(s, *old);
        break;
    }
    // Only the press's own device is emptied, so a new pad button leaves the keys as they were.
    ClearDevice(target, press.kind);
    Add(target, press);
    bindings.ResolveShared();
    return clash;
}

std::string ControlSlots::KeyText(const InputBindings& bindings, std::string_view control) {
    const Slot s = Find(const_cast<InputBindings&>(bindings), control);
    if (!s.keys || s.keys->empty()) return "";
    return InputNames::KeyName(s.keys->front());
}

std::string ControlSlots::GamepadText(const InputBindings& bindings, std::string_view control) {
    const Slot s = Find(const_cast<InputBindings&>(bindings), control);
    // Asking for a button covers both pad lists, so the result may be a trigger; the kind decides
    // which name lookup is used.
    const std::optional<CapturedPress> p = s.keys ? First(s, CapturedPress::Kind::GamepadButton) : std::nullopt;
    if (!p) return "";
    return p->kind == CapturedPress::Kind::GamepadButton ? InputNames::GamepadButtonName(p->code)
                                                         : InputNames::GamepadAxisName(p->code);
}

}  // namespace engine
