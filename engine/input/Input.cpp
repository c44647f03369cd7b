/*
 * Collects SDL events and injected changes in one queue and turns them into device state once per
 * frame. BeginFrame clears the last frame's edges, applies the queue in order, runs the binding
 * evaluator and then raises the events, so game code reads one steady state between two calls. A
 * key, button or finger changes at most once per frame; what comes after that waits in a deferred
 * list. The queries, the capture of a press and the list of applied changes all share the one
 * State object behind S().
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/BindingEvaluator.h"
#include "engine/input/DeviceState.h"
#include "engine/input/InputNames.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

// SDL's button and axis codes index the pad arrays directly, so the build stops if the sizes
// written in the header differ from SDL's.
static_assert(GamepadState::kButtons == SDL_CONTROLLER_BUTTON_MAX);
static_assert(GamepadState::kAxes == SDL_CONTROLLER_AXIS_MAX);

using Queued = InputEvent;

// source identifies the key, button or finger that a transition belongs to, for the
// one-change-per-frame rule.
bool IsTransition(const Queued& q) {
    using K = Queued::Kind;
    // Mouse moves and pad axes are left out because several in one frame can merge: moves add up
    // and an axis keeps its last value.
    return q.kind == K::Key || q.kind == K::MouseButton || q.kind == K::TouchDown || q.kind == K::TouchUp ||
           q.kind == K::TouchCancel || q.kind == K::PadButton;
}
// Touch moves belong to their finger so they stay behind a deferred press.
bool HasSource(const Queued& q) { return IsTransition(q) || q.kind == Queued::Kind::TouchMove; }
// The first number keeps the device kinds apart, so key code 1 and mouse button 1 do not hold each
// other back.
std::pair<int, int64_t> Source(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::Key: return {0, q.code};
        case Queued::Kind::MouseButton: return {1, q.code};
        // The pad goes above the low eight bits, so the same button on two pads stays distinct:
        // pad 2, button 3 gives 2 * 256 + 3 = 515.
        case Queued::Kind::PadButton: return {2, (int64_t(q.pad) << 8) | q.code};
        default: return {3, q.finger};
    }
}

struct State {
    DeviceState devices;
    BindingEvaluator bindings;
    std::vector<Queued> queue;
    std::vector<Queued> deferred;
    // This frame's changes as applied (and controllers connected since the last frame).
    std::vector<InputEvent> applied;
    InputDevice lastDevice = InputDevice::Touch;
    // Counts up with each injected tap, so every tap is a finger of its own.
    int64_t nextTapFinger = int64_t(1) << 48;
    std::unordered_set<std::string> reportedNames;
    int32_t lastPad = -1;  // instance id of the gamepad used last
    bool capturing = false;
    std::optional<CapturedPress> captured;
    // A captured trigger is kept from the bindings until it is let go.
    std::optional<std::pair<int32_t, int32_t>> heldBackTrigger;
};

State& S() {
    // Built on the first call, so no other static object has to exist before it.
    static State state;
    return state;
}

void Remove(std::vector<int32_t>& v, int32_t x) { std::erase(v, x); }
bool Contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The whole line is the key, so each distinct message is logged once until Reset. Queries often
// run every frame and would flood the log otherwise.
void ReportOnce(const std::string& line) {
    if (S().reportedNames.insert(line).second) Log::Warning(line);
}

// The pointer goes into the pads vector, so it must not be kept across adding or removing a pad.
GamepadState* FindPad(int32_t instanceId) {
    for (GamepadState& p : S().devices.pads) {
        if (p.instanceId == instanceId) return &p;
    }
    return nullptr;
}

void Use(InputDevice device) { S().lastDevice = device; }

void UsePad(int32_t instanceId) {
    Use(InputDevice::Gamepad);
    S().lastPad = instanceId;
}

// True when the press was taken by a capture and must not reach the devices' state.
bool Captures(CapturedPress::Kind kind, int32_t code) {
    State& s = S();
    if (!s.capturing) return false;
    // One request takes one press; the next press goes to the game again.
    s.capturing = false;
    s.captured = CapturedPress{kind, code};
    return true;
}

// Gives the lowest id not in use: with 0 and 2 taken the new finger gets 1. An ended touch keeps
// its id until StartFrame removes it.
int FreeTouchId(const DeviceState& d) {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(d.touches.begin(), d.touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

// The index is good for both touches and touchSources, which are kept parallel.
int TouchIndex(const DeviceState& d, int64_t finger) {
    for (size_t i = 0; i < d.touchSources.size(); ++i) {
        if (d.touchSources[i] == finger) return static_cast<int>(i);
    }
    return -1;
}

void Apply(const Queued& q) {
    State& s = S();
    DeviceState& d = s.devices;
    using K = Queued::Kind;
    switch (q.kind) {
        case K::Key:
            if (q.down && !Contains(d.keysHeld, q.code)) {
                // A captured key never enters keysHeld, so its release later finds nothing to
                // remove and is dropped too. It does not change the last device either.
                if (Captures(CapturedPress::Kind::Key, q.code)) return;
                d.keysHeld.push_back(q.code);
                d.keysDown.push_back(q.code);
                Use(InputDevice::Keyboard);
            } else if (!q.down && Contains(d.keysHeld, q.code)) {
                Remove(d.keysHeld, q.code);
                d.keysUp.push_back(q.code);
            }
            return;
        case K::MouseButton:
            // A repeat of the current state is dropped, so mouseDown and mouseUp mark real changes
            // only. The range test also guards the array index.
            if (q.code < 0 || q.code > 2 || d.mouseHeld[q.code] == q.down) return;
            d.mouseHeld[q.code] = q.down;
            (q.down ? d.mouseDown : d.mouseUp)[q.code] = true;
            if (q.down) Use(InputDevice::Mouse);
            // Only the left button acts as a pointer; the others set their flags alone.
            if (q.code == 0) {
                d.pointerEvents.push_back({PointerEvent::kMousePointerId, q.down ? PointerEventKind::Down : PointerEventKind::Up,
                                           d.mousePosition});
            }
            return;
        case K::MouseMove:
            if (d.mouseKnown) d.mouseDelta += q.position - d.mousePosition;
            d.mouseKnown = true;
            d.mousePosition = q.position;
            // The mouse gives pointer moves only while the left button is held, so hovering
            // produces none.
            if (d.mouseHeld[0]) d.pointerEvents.push_back({PointerEvent::kMousePointerId, PointerEventKind::Move, q.position});
            return;
        case K::TouchDown: {
            if (TouchIndex(d, q.finger) >= 0) return;
            Touch t;
            t.fingerId = FreeTouchId(d);
            t.position = q.position;
            t.phase = TouchPhase::Began;
            d.touches.push_back(t);
            // Pushed together with the touch above, so that both lists keep the same order.
            d.touchSources.push_back(q.finger);
            d.pointerEvents.push_back({t.fingerId, PointerEventKind::Down, q.position});
            Use(InputDevice::Touch);
            return;
        }
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: {
            const int i = TouchIndex(d, q.finger);
            if (i < 0) return;
            Touch& t = d.touches[i];
            // An ended finger stays in the list for the rest of the frame, and later events for it
            // must not bring it back.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
            // Moves within a frame add up: from x 10 to 14 and then 17 gives a delta of 7.
            t.deltaPosition += q.position - t.position;
            t.position = q.position;
            PointerEventKind kind = PointerEventKind::Move;
            if (q.kind == K::TouchMove) {
                // A finger that began this frame stays Began even if it also moved, so a reader
                // does not miss the start.
                if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
            } else {
                t.phase = q.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                kind = q.kind == K::TouchUp ? PointerEventKind::Up : PointerEventKind::Cancel;
            }
            d.pointerEvents.push_back({t.fingerId, kind, q.position});
            return;
        }
        case K::PadButton: {
            GamepadState* p = FindPad(q.pad);
            if (!p || q.code < 0 || q.code >= GamepadState::kButtons || p->held[q.code] == q.down) return;
            // Comes before the capture test, so a captured button still makes this pad the one
            // used last.
            if (q.down) UsePad(q.pad);
            // The button is not marked held, so its release equals the stored state and is dropped
            // by the test above.
            if (q.down && Captures(CapturedPress::Kind::GamepadButton, q.code)) return;
            p->held[q.code] = q.down;
            (q.down ? p->down : p->up)[q.code] = true;
            return;
        }
        case K::PadAxis: {
            GamepadState* p = FindPad(q.pad);
            if (!p || q.code < 0 || q.code >= GamepadState::kAxes) return;
            const bool trigger = q.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT || q.code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            const InputBindings* b = s.bindings.bindings();
            // Without bindings the limits are 0.5 for a trigger and 0.2 for a stick.
            const float threshold = trigger ? (b ? b->triggerThreshold : 0.5f) : (b ? b->deadZone : 0.2f);
            const bool beyond = std::abs(q.value) > threshold;
            // Small drift inside the limit does not make the pad the last used device, though the
            // value is still stored below.
            if (beyond) UsePad(q.pad);
            const std::pair<int32_t, int32_t> axis{q.pad, q.code};
            // With a limit of 0.5, a trigger captured at 0.7 has a following 0.9 dropped here. A
            // following 0.3 ends the holding back and is stored, so the bindings never see the
            // press that was captured.
            if (trigger && s.heldBackTrigger == axis) {
                if (beyond) return;
                s.heldBackTrigger.reset();
            } else if (trigger && beyond && Captures(CapturedPress::Kind::GamepadTrigger, q.code)) {
                s.heldBackTrigger = axis;
                return;
            }
            p->axes[q.code] = q.value;
            return;
        }
        case K::PadAdded: {
            // Only replays queue this: a live controller is opened at once (OpenPad).
            if (FindPad(q.pad)) return;
            // This pad has no SDL controller; its pointer stays null, and the places that close
            // controllers test for that. The name travels in the event's action field.
            GamepadState p;
            p.instanceId = q.pad;
            p.name = q.action;
            d.pads.push_back(std::move(p));
            return;
        }
        case K::PadRemoved: {
            const size_t before = d.pads.size();
            // The controller is closed while its entry still exists, since the entry holds only a
            // raw pointer.
            std::erase_if(d.pads, [&](GamepadState& p) {
                if (p.instanceId != q.pad) return false;
                if (p.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
                Log::Info("INPUT: gamepad '" + p.name + "' removed");
                return true;
            });
            // An unchanged count means the pad was not in the list. What follows concerns only the
            // pad used last.
            if (d.pads.size() == before || s.lastPad != q.pad) return;
            s.lastPad = -1;
            if (s.heldBackTrigger && s.heldBackTrigger->first == q.pad) s.heldBackTrigger.reset();
            // Raised only if the player was on the gamepad, so unplugging one while playing on the
            // keyboard raises nothing.
            if (s.lastDevice == InputDevice::Gamepad) Input::onGamepadLost.Raise();
            return;
        }
        case K::Action:
            // Goes straight to the listeners and leaves the evaluator's flags alone, so GetButton
            // does not report a sent action.
            Input::onAction.Raise(q.action, q.state);
            return;
        case K::Direction:
            Input::onDirection.Raise(q.position);
            return;
    }
}

// Last frame's ended fingers leave, the others become stationary; per-frame flags clear.
void StartFrame(DeviceState& d) {
    // Runs backwards so that an erase does not shift entries still to be visited. Both lists lose
    // the same index.
    for (size_t i = d.touches.size(); i-- > 0;) {
        const TouchPhase ph = d.touches[i].phase;
        if (ph == TouchPhase::Ended || ph == TouchPhase::Canceled) {
            d.touches.erase(d.touches.begin() + static_cast<std::ptrdiff_t>(i));
            d.touchSources.erase(d.touchSources.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& t : d.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    d.keysDown.clear();
    d.keysUp.clear();
    d.mouseDown.fill(false);
    d.mouseUp.fill(false);
    d.mouseDelta = glm::vec2(0.0f);
    for (GamepadState& p : d.pads) {
        p.down.fill(false);
        p.up.fill(false);
    }
    d.pointerEvents.clear();
}

void OpenPad(int deviceIndex) {
    // Joysticks that SDL has no controller mapping for are passed over.
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device that is already open must not be opened and listed a second time.
    if (FindPad(id)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("INPUT: gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    GamepadState p;
    p.instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    p.controller = c;
    const char* name = SDL_GameControllerName(c);
    p.name = name ? name : "gamepad";
    Log::Info("INPUT: gamepad '" + p.name + "' connected");
    Queued added;
    added.kind = Queued::Kind::PadAdded;
    added.pad = p.instanceId;
    added.action = p.name;
    // The pad is usable at once, so the event skips the queue and goes straight into the applied
    // list. Listeners of onFrameInput get it with the next BeginFrame.
    S().applied.push_back(std::move(added));
    S().devices.pads.push_back(std::move(p));
}

glm::vec2 FingerPosition(float x, float y) {
    // SDL gives finger positions as 0 to 1 from the top left, while positions here are pixels with
    // y up. On an 800 by 600 screen (0.25, 0.25) becomes (200, 450).
    return glm::vec2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
}

glm::vec2 WindowPosition(int x, int y) {
    // The same flip for a position in window units: y 150 at height 600 becomes 450.
    return glm::vec2(static_cast<float>(x), static_cast<float>(Screen::height() - y));
}

int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

void Enqueue(Queued q) { S().queue.push_back(std::move(q)); }

// Also builds mouse moves and directions, where the finger is 0 and the position field carries the
// vector.
Queued Moved(Queued::Kind kind, int64_t finger, glm::vec2 position) {
    Queued q;
    q.kind = kind;
    q.finger = finger;
    q.position = position;
    return q;
}

Queued Pressed(Queued::Kind kind, int32_t code, bool down) {
    Queued q;
    q.kind = kind;
    q.code = code;
    q.down = down;
    return q;
}

}  // namespace

bool Input::OpenGamepads() {
    // SDL counts each start of a subsystem, so a second call must not start it again.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("INPUT: gamepads unavailable: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Input::HandleSdlEvent(const SDL_Event& e) {
    using K = Queued::Kind;
    Queued q;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's key repeat is no new press. It still counts as handled.
            if (e.key.repeat) return true;
            q.kind = K::Key;
            q.code = e.key.keysym.sym;
            q.down = e.type == SDL_KEYDOWN;
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports fingers as a mouse; those arrive as touches already.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            q.kind = K::MouseMove;
            q.position = WindowPosition(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0) return true;
            // The press is reported at the last known mouse position, so a move to the click's own
            // position is queued in front of it.
            Enqueue(Moved(K::MouseMove, 0, WindowPosition(e.button.x, e.button.y)));
            q.kind = K::MouseButton;
            q.code = b;
            q.down = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The opposite case to the mouse events above: SDL can report the mouse as a finger,
            // and that already arrives as mouse input.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            q.kind = e.type == SDL_FINGERDOWN ? K::TouchDown : e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            // Mixes the finger and its touch device into one number, so equal finger ids on two
            // devices stay apart. Finger 2 on device 1 gives 2 * 1000003 + 1 = 2000007.
            q.finger = e.tfinger.fingerId * 1000003 + e.tfinger.touchId;
            q.position = FingerPosition(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event "which" is a device index; in the other controller events it is the
            // instance id, the number pads are found by.
            OpenPad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            q.kind = K::PadRemoved;
            q.pad = e.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            q.kind = K::PadButton;
            q.pad = e.cbutton.which;
            q.code = e.cbutton.button;
            q.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        case SDL_CONTROLLERAXISMOTION:
            q.kind = K::PadAxis;
            q.pad = e.caxis.which;
            q.code = e.caxis.axis;
            // The raw range is -32768 to 32767, so the lowest value lands just below -1 and is
            // clamped. 16384 gives about 0.5.
            q.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            break;
        default:
            return false;
    }
    Enqueue(std::move(q));
    return true;
}

void Input::BeginFrame() {
    State& s = S();
    DeviceState& d = s.devices;
    // Has to come before the batch is applied, or the new down and up flags would be wiped with
    // the old ones.
    StartFrame(d);
    const InputDevice before = s.lastDevice;

    std::vector<Queued> batch;
    // Changes held over from the last frame go first to keep their order. The swap also empties
    // the deferred list, which the loop below fills again.
    batch.swap(s.deferred);
    batch.insert(batch.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    s.queue.clear();

    std::vector<std::pair<int, int64_t>> changed;
    std::vector<std::pair<int, int64_t>> blocked;
    auto has = [](const auto& v, const auto& x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (Queued& q : batch) {
        if (HasSource(q)) {
            const auto src = Source(q);
            // With a key's down, up and down in one frame, the first down is applied, the up is
            // deferred and blocks the key, and the second down follows it. The next frame applies
            // the up and the one after that the last down. If down and up were applied together,
            // the key would no longer be held when the bindings are read and the action would
            // never be pressed.
            if (has(blocked, src) || (IsTransition(q) && has(changed, src))) {
                if (!has(blocked, src)) blocked.push_back(src);
                s.deferred.push_back(std::move(q));
                continue;
            }
            if (IsTransition(q)) changed.push_back(src);
        }
        // Apply only reads the event, so it can be moved into the applied list afterwards.
        Apply(q);
        s.applied.push_back(std::move(q));
    }

    // Runs after the whole batch, so the actions are judged on the frame's final device state.
    s.bindings.Update(
        d, [](const std::string& name, ActionState st) { onAction.Raise(name, st); },
        [](glm::vec2 dir) { onDirection.Raise(dir); });
    // Compared with the value at the start of the frame, so switching back and forth within one
    // frame raises nothing.
    if (s.lastDevice != before) onDeviceChanged.Raise(s.lastDevice);
    // Holds the changes in the order they were applied; a deferred one appears in the frame where
    // it took effect. Passing the same list to Inject frame by frame queues them again.
    onFrameInput.Raise(s.applied);
    s.applied.clear();
}

void Input::Attach(World& world) {
    world.hooks().input.push_back([] { BeginFrame(); });
}

void Input::Reset() {
    State& s = S();
    // The pads hold raw pointers, so the controllers are closed before the state is replaced. The
    // bindings stay in use and only their held flags are cleared.
    for (GamepadState& p : s.devices.pads) {
        if (p.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    }
    s.devices = DeviceState();
    s.queue.clear();
    s.deferred.clear();
    s.applied.clear();
    s.lastDevice = InputDevice::Touch;
    s.reportedNames.clear();
    s.lastPad = -1;
    s.capturing = false;
    s.captured.reset();
    s.heldBackTrigger.reset();
    s.bindings.ForgetHeld();
}

void Input::InjectTouch(int64_t finger, TouchPhase phase, glm::vec2 position) {
    using K = Queued::Kind;
    // Moved keeps this default; Stationary is no change and queues nothing.
    K kind = K::TouchMove;
    if (phase == TouchPhase::Began) kind = K::TouchDown;
    else if (phase == TouchPhase::Ended) kind = K::TouchUp;
    else if (phase == TouchPhase::Canceled) kind = K::TouchCancel;
    else if (phase == TouchPhase::Stationary) return;
    Enqueue(Moved(kind, finger, position));
}

// Both halves are queued at once, but the one-change rule defers the end, so the touch lasts into
// the next frame and game code can see it begin.
void Input::InjectTap(glm::vec2 position) {
    const int64_t finger = S().nextTapFinger++;
    InjectTouch(finger, TouchPhase::Began, position);
    InjectTouch(finger, TouchPhase::Ended, position);
}

void Input::InjectMouseMove(glm::vec2 position) { Enqueue(Moved(Queued::Kind::MouseMove, 0, position)); }

void Input::InjectMouseButton(int button, bool down) {
    // The button number is not tested here; Apply drops anything outside 0 to 2.
    Enqueue(Pressed(Queued::Kind::MouseButton, button, down));
}

bool Input::InjectKey(std::string_view keyName, bool down) {
    const auto code = InputNames::Key(keyName);
    // An unknown name queues nothing, and the result tells the caller.
    if (!code) return false;
    Enqueue(Pressed(Queued::Kind::Key, *code, down));
    return true;
}

// Queued like a device change, so it keeps its place among them. Listeners hear it in the next
// BeginFrame, before the actions that come from the bindings.
void Input::SendAction(const std::string& action, ActionState state) {
    Queued q;
    q.kind = Queued::Kind::Action;
    q.action = action;
    q.state = state;
    Enqueue(std::move(q));
}

void Input::SendDirection(glm::vec2 direction) { Enqueue(Moved(Queued::Kind::Direction, 0, direction)); }

void Input::Inject(const InputEvent& change) { Enqueue(change); }

// The device state is not cleared with the held flags, so a key still down under the new bindings
// counts as a fresh press in the next update.
void Input::UseBindings(std::shared_ptr<const InputBindings> bindings) { S().bindings.SetBindings(std::move(bindings)); }

const InputBindings* Input::bindings() { return S().bindings.bindings(); }

const std::vector<Touch>& Input::touches() { return S().devices.touches; }
int Input::touchCount() { return static_cast<int>(S().devices.touches.size()); }
// An index out of range throws, and so does a negative one, which the cast turns into a huge
// number.
const Touch& Input::GetTouch(int index) { return S().devices.touches.at(static_cast<size_t>(index)); }

bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().devices.mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && S().devices.mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && S().devices.mouseUp[button]; }
glm::vec2 Input::mousePosition() { return S().devices.mousePosition; }

namespace {
// An unknown key then reads as not held in all three key queries.
std::optional<int32_t> KeyOrReport(std::string_view name) {
    const auto code = InputNames::Key(name);
    if (!code) ReportOnce("INPUT: no key named '" + std::string(name) + "'");
    return code;
}

// Without bindings every action name is unknown.
bool ActionKnown(std::string_view name) {
    const InputBindings* b = S().bindings.bindings();
    if (b && b->FindAction(name)) return true;
    ReportOnce("INPUT: no action named '" + std::string(name) + "' in the bindings");
    return false;
}
}  // namespace

bool Input::GetKey(std::string_view keyName) {
    const auto code = KeyOrReport(keyName);
    return code && Contains(S().devices.keysHeld, *code);
}

bool Input::GetKeyDown(std::string_view keyName) {
    const auto code = KeyOrReport(keyName);
    return code && Contains(S().devices.keysDown, *code);
}

bool Input::GetKeyUp(std::string_view keyName) {
    const auto code = KeyOrReport(keyName);
    return code && Contains(S().devices.keysUp, *code);
}

bool Input::GetButton(std::string_view action) { return ActionKnown(action) && S().bindings.ActionHeld(action); }
bool Input::GetButtonDown(std::string_view action) { return ActionKnown(action) && S().bindings.ActionDown(action); }
bool Input::GetButtonUp(std::string_view action) { return ActionKnown(action) && S().bindings.ActionUp(action); }

// Worked out from the current devices at each call, unlike the action flags, which Update stores.
// An unknown axis reads 0.
float Input::GetAxis(std::string_view axis) {
    const InputBindings* b = S().bindings.bindings();
    const AxisBinding* a = b ? b->FindAxis(axis) : nullptr;
    if (!a) {
        ReportOnce("INPUT: no axis named '" + std::string(axis) + "' in the bindings");
        return 0.0f;
    }
    return S().bindings.Axis(*a, S().devices);
}

glm::vec2 Input::direction() { return S().bindings.direction(); }
// An earlier capture that was not taken yet is lost. The first fitting press applied by BeginFrame
// ends the wait.
void Input::CaptureNextPress() {
    S().capturing = true;
    S().captured.reset();
}

// Also discards a press that was captured but not taken. A trigger being held back stays so until
// it is let go.
void Input::CancelCapture() {
    S().capturing = false;
    S().captured.reset();
}

bool Input::capturing() { return S().capturing; }

// Hands the press over once; a second call returns nothing until another capture succeeds.
std::optional<CapturedPress> Input::TakeCapture() { return std::exchange(S().captured, std::nullopt); }

int Input::gamepadCount() { return static_cast<int>(S().devices.pads.size()); }
InputDevice Input::lastDevice() { return S().lastDevice; }
// The list covers the current frame only, as the next BeginFrame clears it.
const std::vector<PointerEvent>& Input::pointerEvents() { return S().devices.pointerEvents; }

}  // namespace engine
