/*
 * Answers whether a key, one of several keys, or a button on at least one pad is held, by
 * searching the current lists; empty lists give false.
 */
#include "engine/input/DeviceState.h"

#include <algorithm>

namespace engine {

bool DeviceState::KeyHeld(int32_t key) const {
    return std::find(keysHeld.begin(), keysHeld.end(), key) != keysHeld.end();
}

bool DeviceState::AnyKeyHeld(const std::vector<int32_t>& keys) const {
    return std::any_of(keys.begin(), keys.end(), [this](int32_t k) { return KeyHeld(k); });
}

bool DeviceState::AnyPadButtonHeld(int button) const {
    return std::any_of(pads.begin(), pads.end(), [button](const GamepadState& p) { return p.held[button]; });
}

}  // namespace engine
