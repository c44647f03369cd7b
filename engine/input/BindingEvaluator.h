#pragma once
// Turns the devices' state into the bindings' actions, direction and axes. Input runs it
// once per frame after the frame's device changes and raises what changed.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/ActionState.h"
#include "engine/input/DeviceState.h"
#include "engine/input/InputBindings.h"

namespace engine {

class BindingEvaluator {
public:
    using ActionSink = std::function<void(const std::string&, ActionState)>;
    using DirectionSink = std::function<void(glm::vec2)>;

    // Forgets what was held; the new bindings start from nothing held.
    void SetBindings(std::shared_ptr<const InputBindings> bindings);
    const InputBindings* bindings() const { return bindings_.get(); }
    // Keeps the bindings, forgets what was held.
    void ForgetHeld();

    // Re-reads every binding; reports each action that went down or up (in binding order)
    // and the direction when it changed.
    void Update(const DeviceState& devices, const ActionSink& onAction, const DirectionSink& onDirection);

    bool ActionHeld(std::string_view name) const;
    bool ActionDown(std::string_view name) const;
    bool ActionUp(std::string_view name) const;
    // Unit length for keys (diagonals included); a stick gives its length after the dead zone.
    glm::vec2 direction() const { return direction_; }
    float Axis(const AxisBinding& axis, const DeviceState& devices) const;

    // A stick after a radial dead zone: zero inside it, then rescaled so the edge of the
    // dead zone reads 0 and full deflection 1. y is up.
    static glm::vec2 ApplyStickDeadZone(glm::vec2 stick, float deadZone);
    // One axis with the same rule.
    static float ApplyDeadZone(float value, float deadZone);

private:
    bool Held(const ActionBinding& a, const DeviceState& devices) const;
    glm::vec2 Direction(const DeviceState& devices) const;

    std::shared_ptr<const InputBindings> bindings_;
    std::vector<char> held_;
    std::vector<char> down_;
    std::vector<char> up_;
    glm::vec2 direction_{0.0f};
};

}  // namespace engine
