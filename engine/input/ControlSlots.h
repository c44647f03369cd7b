#pragma once
// The controls a player may give keys and buttons of their own: a bound action by name, or
// a side of the bound direction ("up", "down", "left", "right"). Each has a list of keys
// and a list of gamepad controls (buttons, and triggers for actions).
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/CapturedPress.h"
#include "engine/input/InputBindings.h"

namespace engine {

class ControlSlots {
public:
    struct Slot {
        std::vector<int32_t>* keys = nullptr;
        std::vector<int>* buttons = nullptr;
        std::vector<int>* triggers = nullptr;  // null for a side of the direction
    };

    // Null lists for a name that is no control of these bindings.
    static Slot Find(InputBindings& bindings, std::string_view control);

    // Gives the control the pressed key (or gamepad control) alone. Another of the listed
    // controls that had it takes this control's old first one instead (or loses it when
    // there was none), so two listed controls never share a key; the name of that control
    // is returned, empty when nothing clashed. Sharing actions follow at once.
    static std::string Rebind(InputBindings& bindings, const std::vector<std::string>& listed, const std::string& control,
                              CapturedPress press);

    // The first key's name, and the first gamepad control's name; empty when unbound.
    static std::string KeyText(const InputBindings& bindings, std::string_view control);
    static std::string GamepadText(const InputBindings& bindings, std::string_view control);
};

}  // namespace engine
