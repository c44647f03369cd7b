#include "game/app/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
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
        case ScriptEvent::Kind::Stick:
        case ScriptEvent::Kind::Key:
        case ScriptEvent::Kind::Tap:
            engine::Log::Info("INPUT: no input device listens in this build");
            return;
    }
}
}  // namespace

void AttachInputScript(engine::World& world, InputScript& script) {
    world.hooks().input.push_back([&world, &script] { script.Deliver(world.time().unscaledTime, DeliverEvent); });
}
