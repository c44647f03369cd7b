#pragma once
// The player's devices, one frame at a time: touches, the mouse, keys and gamepads (SDL
// game controllers, hot-plugged), the bindings' actions, direction and axes, and the
// pointer changes the UI event system routes.
//
// Feeding: the window passes every SDL event that is not its own to HandleSdlEvent;
// headless runs and tests queue the same kinds of change with the Inject calls. Nothing
// queued takes effect until BeginFrame, the first thing of frame step 1 (Attach hooks it
// in), so a frame sees one consistent state. A key, button or finger changes at most once
// per frame: a press and release that arrive together are seen down in one frame and up
// in the next, so a tap is never lost.
//
// Positions are screen pixels (Screen's size) with the origin at the bottom-left corner
// and y up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/ActionState.h"
#include "engine/input/CapturedPress.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class World;

class Input {
public:
    // A bound action went down or up (also raised by SendAction).
    static inline Event<const std::string&, ActionState> onAction;
    // The bound direction changed: unit length for keys, the stick's length after its
    // dead zone, zero when released (also raised by SendDirection).
    static inline Event<glm::vec2> onDirection;
    // The kind of device last used changed.
    static inline Event<InputDevice> onDeviceChanged;
    // The gamepad the player used last was unplugged while it was the device in use.
    static inline Event<> onGamepadLost;
    // Last thing of every BeginFrame, once the bindings have raised their events: the
    // changes applied in this frame, in the order applied (recordings).
    static inline Event<const std::vector<InputEvent>&> onFrameInput;

    // --- feeding -------------------------------------------------------------------
    // Starts SDL's game-controller subsystem; controllers already plugged in arrive as
    // added events. False (and one log line) when SDL cannot start it.
    static bool OpenGamepads();
    // Queues an SDL event (keys, mouse, fingers, controllers); returns false for kinds
    // Input does not use.
    static bool HandleSdlEvent(const SDL_Event& event);
    // Applies everything queued, then evaluates the bindings and raises their events.
    static void BeginFrame();
    // Runs BeginFrame at the start of every frame of the world.
    static void Attach(World& world);
    // Forgets every device state and queued change and closes the controllers; bindings
    // and event listeners stay.
    static void Reset();

    // Scripted input, queued like device events. Finger ids are the caller's own.
    static void InjectTouch(int64_t finger, TouchPhase phase, glm::vec2 position);
    // A finger that goes down now and up in the next frame.
    static void InjectTap(glm::vec2 position);
    static void InjectMouseMove(glm::vec2 position);
    static void InjectMouseButton(int button, bool down);
    // False for a name that is no key.
    static bool InjectKey(std::string_view keyName, bool down);
    // Raised during the next BeginFrame, in queue order.
    static void SendAction(const std::string& action, ActionState state);
    static void SendDirection(glm::vec2 direction);
    // Queues a change as reported by onFrameInput, so a replay feeds a frame what a
    // recorded frame was fed. A PadAdded change stands for a controller with no device.
    static void Inject(const InputEvent& change);

    // --- bindings ------------------------------------------------------------------
    static void UseBindings(std::shared_ptr<const InputBindings> bindings);
    static const InputBindings* bindings();

    // --- reading -------------------------------------------------------------------
    // Fingers on the screen this frame; a finger that ended or was cancelled is listed
    // for one frame with that phase.
    static const std::vector<Touch>& touches();
    static int touchCount();
    static const Touch& GetTouch(int index);

    // Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();

    // Keys by name (see InputNames); an unknown name reads false and logs once.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);

    // Bound actions polled by name; an unbound name reads false and logs once.
    static bool GetButton(std::string_view action);
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    // A named axis of the bindings ("Horizontal", "Mouse Y"); unknown names read 0 and log once.
    static float GetAxis(std::string_view axis);
    static glm::vec2 direction();

    static int gamepadCount();
    static InputDevice lastDevice();

    // --- capturing a press (choosing a new key or button) ----------------------------
    // From the next frame, the first key, gamepad button or trigger that goes down is
    // kept for TakeCapture instead of reaching the bindings, and so is its release; mouse
    // and touches go on as usual, so the UI can still cancel.
    static void CaptureNextPress();
    static void CancelCapture();
    static bool capturing();
    // The captured press, once; nothing while still waiting or when not capturing.
    static std::optional<CapturedPress> TakeCapture();

    // This frame's pointer changes, in arrival order.
    static const std::vector<PointerEvent>& pointerEvents();
};

}  // namespace engine
