/*
 * Replays a stored call as the matching touch-screen event: Stick reads only the direction, while
 * Press and Release read only the action.
 */
#include "game/app/HubCall.h"

#include "game/combat/InputManager.h"

void Deliver(InputManager& hub, const HubCall& call) {
    switch (call.kind) {
        case HubCall::Kind::Stick: hub.OnTouchScreenJoystickEvent(call.direction); return;
        case HubCall::Kind::Press: hub.OnTouchScreenInputEvent(call.action, BUTTONSTATE::PRESS); return;
        case HubCall::Kind::Release: hub.OnTouchScreenInputEvent(call.action, BUTTONSTATE::RELEASE); return;
    }
}
