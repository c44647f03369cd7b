/*
 * Keeps per-action held, down and up flags and one direction vector, worked out from the raw
 * device state. Update compares each action with held_ from the call before, so it has to run once
 * per frame after the device changes are in, and the query methods read what it left behind. The
 * flag vectors run parallel to the bindings' action table, which is why SetBindings resizes them
 * with it. Axis stores nothing and works from the state it is given.
 */
#include "engine/input/BindingEvaluator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

void BindingEvaluator::SetBindings(std::shared_ptr<const InputBindings> bindings) {
    bindings_ = std::move(bindings);
    ForgetHeld();
}

void BindingEvaluator::ForgetHeld() {
    // The vectors must match the action table, because Update and the name queries index them by
    // action index. Without bindings they become empty.
    const size_t n = bindings_ ? bindings_->actions.size() : 0;
    held_.assign(n, 0);
    down_.assign(n, 0);
    up_.assign(n, 0);
    direction_ = glm::vec2(0.0f);
}

glm::vec2 BindingEvaluator::ApplyStickDeadZone(glm::vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    // The zero-length test matters when the dead zone is 0, as the division below would otherwise
    // be 0 / 0.
    if (length <= deadZone || length == 0.0f) return glm::vec2(0.0f);
    // With a dead zone of 0.2 a length of 0.6 becomes 0.4 / 0.8 = 0.5. A diagonal longer than 1 is
    // cut to 1, and the direction is kept because both parts are scaled alike.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

float BindingEvaluator::ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (magnitude <= deadZone) return 0.0f;
    // The sign goes back on at the end, so -0.6 with a dead zone of 0.2 gives -0.5.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

bool BindingEvaluator::Held(const ActionBinding& a, const DeviceState& devices) const {
    if (devices.AnyKeyHeld(a.keys)) return true;
    for (int b : a.mouseButtons) {
        if (devices.mouseHeld[b]) return true;
    }
    for (int b : a.gamepadButtons) {
        if (devices.AnyPadButtonHeld(b)) return true;
    }
    for (int axis : a.gamepadTriggers) {
        for (const GamepadState& p : devices.pads) {
            if (p.axes[axis] > bindings_->triggerThreshold) return true;
        }
    }
    return false;
}

glm::vec2 BindingEvaluator::Direction(const DeviceState& devices) const {
    const DirectionBinding& d = bindings_->direction;
    auto side = [&](int s) {
        if (devices.AnyKeyHeld(d.keys[s])) return 1.0f;
        for (int b : d.gamepadButtons[s]) {
            if (devices.AnyPadButtonHeld(b)) return 1.0f;
        }
        return 0.0f;
    };
    // Opposite sides cancel, so left and right together give 0 and leave the choice to the stick.
    // Up and right give (1, 1), normalized to about (0.71, 0.71).
    const glm::vec2 digital(side(DirectionBinding::kRight) - side(DirectionBinding::kLeft),
                            side(DirectionBinding::kUp) - side(DirectionBinding::kDown));
    if (digital != glm::vec2(0.0f)) return glm::normalize(digital);
    if (d.stick < 0) return glm::vec2(0.0f);
    const int ax = d.stick == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    const int ay = d.stick == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
    for (const GamepadState& p : devices.pads) {
        // SDL's y grows downwards, so it is negated to make up positive. The first pad whose stick
        // leaves the dead zone wins; sticks are not added together.
        const glm::vec2 v = ApplyStickDeadZone(glm::vec2(p.axes[ax], -p.axes[ay]), bindings_->deadZone);
        if (v != glm::vec2(0.0f)) return v;
    }
    return glm::vec2(0.0f);
}

void BindingEvaluator::Update(const DeviceState& devices, const ActionSink& onAction, const DirectionSink& onDirection) {
    if (!bindings_) return;
    const auto& actions = bindings_->actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        const bool now = Held(actions[i], devices);
        // Both edges need last frame's held_, so it is overwritten only after they are computed.
        down_[i] = now && !held_[i];
        up_[i] = !now && held_[i];
        held_[i] = now;
    }
    // Raised after the whole table is read, so a listener that asks about other actions
    // sees this frame's state.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (down_[i]) onAction(actions[i].name, ActionState::Press);
        if (up_[i]) onAction(actions[i].name, ActionState::Release);
    }
    const glm::vec2 dir = Direction(devices);
    if (dir != direction_) {
        // Stored before the call, so a listener that reads direction() gets the new value.
        direction_ = dir;
        onDirection(dir);
    }
}

bool BindingEvaluator::ActionHeld(std::string_view name) const {
    const int i = bindings_ ? bindings_->ActionIndex(name) : -1;
    return i >= 0 && held_[i];
}

bool BindingEvaluator::ActionDown(std::string_view name) const {
    const int i = bindings_ ? bindings_->ActionIndex(name) : -1;
    return i >= 0 && down_[i];
}

bool BindingEvaluator::ActionUp(std::string_view name) const {
    const int i = bindings_ ? bindings_->ActionIndex(name) : -1;
    return i >= 0 && up_[i];
}

float BindingEvaluator::Axis(const AxisBinding& axis, const DeviceState& devices) const {
    float value = 0.0f;
    if (devices.AnyKeyHeld(axis.positive)) value += 1.0f;
    if (devices.AnyKeyHeld(axis.negative)) value -= 1.0f;
    if (axis.gamepadAxis >= 0) {
        const float deadZone = bindings_ ? bindings_->deadZone : 0.0f;
        for (const GamepadState& p : devices.pads) {
            const float v = ApplyDeadZone(p.axes[axis.gamepadAxis], deadZone);
            if (v != 0.0f) {
                value += axis.invert ? -v : v;
                // Only the first pad outside its dead zone counts, so two pads cannot add up.
                break;
            }
        }
    }
    // The limit covers keys and pad only. Mouse movement is added afterwards and may pass 1: a
    // held key (1) plus a delta of 10 at sensitivity 0.1 gives 2.
    value = std::clamp(value, -1.0f, 1.0f);
    if (axis.mouse == AxisBinding::Mouse::X) value += devices.mouseDelta.x * axis.sensitivity;
    if (axis.mouse == AxisBinding::Mouse::Y) value += devices.mouseDelta.y * axis.sensitivity;
    return value;
}

}  // namespace engine
