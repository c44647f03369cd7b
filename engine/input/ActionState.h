#pragma once

namespace engine {

// Carried by every action event: the bound key or button went down or came up.
enum class ActionState { Press, Release };

}  // namespace engine
