#pragma once
// The player's own keys and buttons, kept in a file a person can read and edit, in the
// shape of the game's bindings (one control a line):
//
//   {
//     "actions": {
//       "Punch": {"keys": ["J"], "gamepad": ["x"]},
//       "Fire": {"keys": ["F"], "gamepad": ["righttrigger"]}
//     },
//     "direction": {
//       "up": {"keys": ["W"], "gamepad": ["dpup"]}
//     }
//   }
//
// A control the file leaves out keeps the game's own keys; "keys" and "gamepad" may each
// be a list or a single name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBindings.h"

namespace engine {

class BindingFile {
public:
    // Puts the file's keys and buttons on the bindings. Whatever cannot be used (text
    // that is no JSON, an unknown control or key name, a list of the wrong shape) is
    // reported in one log line with the file and line, and that part keeps what the
    // bindings had; the rest of the file still applies.
    static void Apply(InputBindings& bindings, std::string_view text, const std::string& file);
    // The listed controls (action names, direction sides) as a file Apply reads back.
    static std::string Write(const InputBindings& bindings, const std::vector<std::string>& controls);
};

}  // namespace engine
