#pragma once
// The one optional argument of a message, a scheduled call, an animation event or a
// button binding: none, bool, int, float, string or an object.
#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

}  // namespace engine
