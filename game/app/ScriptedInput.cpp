/*
 * Feeds scripted events into the engine through a callback on the world's input hook, which turns
 * each event into a message, action, stick direction, key or tap. Unscaled time decides what is
 * due, so a script goes on while the time scale is 0. A target or key that is not found is logged
 * and the run continues.
 */
#include "game/app/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace {
// Taps are written in the UI's 1920x1080 reference frame (origin bottom-left, y up), so a
// script means the same spot whatever the screen size.
glm::vec2 ReferenceToScreen(glm::vec2 p) {
    // Each axis scales on its own: on a 1280x720 screen the reference point (960, 540) becomes
    // (640, 360).
    return {p.x / 1920.0f * static_cast<float>(engine::Screen::width()),
            p.y / 1080.0f * static_cast<float>(engine::Screen::height())};
}

void DeliverEvent(const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Send: {
            engine::GameObject* target = engine::GameObject::Find(e.target);
            if (!target) {
                engine::Log::Info("INPUT: no active object named '" + e.target + "' for message '" + e.name + "'");
                return;
            }
            target->SendMessage(e.name, e.arg);
            return;
        }
        case ScriptEvent::Kind::Action:
            engine::Input::SendAction(e.name, e.pressed ? engine::ActionState::Press : engine::ActionState::Release);
            return;
        case ScriptEvent::Kind::Stick:
            engine::Input::SendDirection(e.vector);
            return;
        case ScriptEvent::Kind::Key:
            if (!engine::Input::InjectKey(e.name, e.pressed)) engine::Log::Info("INPUT: no key named '" + e.name + "'");
            return;
        case ScriptEvent::Kind::Tap:
            engine::Input::InjectTap(ReferenceToScreen(e.vector));
            return;
    }
}
}  // namespace

void AttachInputScript(engine::World& world, InputScript& script) {
    // The hook holds references, so the script has to live as long as the world can still run its
    // input step.
    world.hooks().input.push_back([&world, &script] { script.Deliver(world.time().unscaledTime, DeliverEvent); });
}
