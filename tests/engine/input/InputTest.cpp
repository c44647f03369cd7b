/*
 * Feeds Input with injected touches, mouse input, keys and raw SDL events, and checks what it
 * reports frame by frame. Nothing injected shows until the next frame begins, so the tests
 * alternate injections with Frame and read touches, pointer events or the last device in between.
 * The last test does without the fixture and lets a World's steps begin the input frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "InputFixture.h"
#include "engine/core/World.h"

using engine::Input;
using engine::InputDevice;
using engine::PointerEvent;
using engine::PointerEventKind;
using engine::TouchPhase;
using inputtest::InputFixture;

namespace {

using Touches = InputFixture;

TEST_F(Touches, AFingerGoesThroughItsPhasesAndLeavesAfterEnding) {
    Input::InjectTouch(7, TouchPhase::Began, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The injected ID 7 is not passed on; fingers are numbered from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A frame without news of the finger turns Began into Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Two moves in one frame merge. The last position wins, and the delta runs from the previous
    // frame's position: (130 - 100, 180 - 200) = (30, -20).
    Input::InjectTouch(7, TouchPhase::Moved, {110, 190});
    Input::InjectTouch(7, TouchPhase::Moved, {130, 180});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 180));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -20));
    // An ended finger stays in the list for the frame that reports its end and is gone in the next
    // one.
    Input::InjectTouch(7, TouchPhase::Ended, {130, 180});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, FingerIdsAreSmallAndReused) {
    Input::InjectTouch(500, TouchPhase::Began, {0, 0});
    Input::InjectTouch(900, TouchPhase::Began, {10, 0});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::InjectTouch(500, TouchPhase::Ended, {0, 0});
    // The first frame reports the end, the second removes the touch and frees ID 0 for the next
    // finger.
    Frame();
    Frame();
    Input::InjectTouch(42, TouchPhase::Began, {5, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger takes the free ID 0 but stands second in the list, so a touch's index and its
    // fingerId are not interchangeable.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(Touches, ATapIsDownInOneFrameAndUpInTheNext) {
    // One call queues both press and release. The release waits for the following frame, otherwise
    // code that polls once a frame would miss the Began phase.
    Input::InjectTap({640, 360});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEventKind::Down);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEventKind::Up);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

// Finger 1 goes down and up before the same frame, so its release is put off as in a tap. Finger
// 2's press was queued after that release and must still arrive in this frame.
TEST_F(Touches, ADeferredReleaseDoesNotHoldBackOtherFingers) {
    Input::InjectTouch(1, TouchPhase::Began, {0, 0});
    Input::InjectTouch(1, TouchPhase::Ended, {0, 0});
    Input::InjectTouch(2, TouchPhase::Began, {50, 50});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::pointerEvents().size(), 2u);
}

TEST_F(Touches, TheLeftMouseButtonIsAPointerForTheUi) {
    Input::InjectMouseMove({10, 20});
    Input::InjectMouseMove({30, 40});
    Frame();
    EXPECT_TRUE(Input::pointerEvents().empty()) << "hovering is no pointer event";
    Input::InjectMouseButton(0, true);
    // The press keeps the position the pointer had when it was made, (30, 40), although a later
    // move is handled in the same frame. Events keep the order of injection.
    Input::InjectMouseMove({35, 45});
    Frame();
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, PointerEvent::kMousePointerId);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEventKind::Down);
    EXPECT_EQ(Input::pointerEvents()[0].position, glm::vec2(30, 40));
    EXPECT_EQ(Input::pointerEvents()[1].kind, PointerEventKind::Move);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
    Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEventKind::Up);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(Touches, SdlEventsUseBottomLeftPixelsAndSkipEmulatedMouseAndRepeats) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 11;
    // SDL gives fingers as fractions from the top left. On the 1280 by 720 screen this is x = 0.25
    // * 1280 = 320 and, counted from the bottom, y = 0.75 * 720 = 540.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    EXPECT_TRUE(Input::HandleSdlEvent(e));
    // SDL can make mouse events out of touches and marks them with this ID. Counting them would
    // turn one finger into a finger and a mouse press.
    SDL_Event emulated{};
    emulated.type = SDL_MOUSEBUTTONDOWN;
    emulated.button.which = SDL_TOUCH_MOUSEID;
    emulated.button.button = SDL_BUTTON_LEFT;
    Input::HandleSdlEvent(emulated);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_j;
    Input::HandleSdlEvent(key);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 540));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown("J"));
    // Auto-repeat of a held key is no new press: GetKeyDown stays false while GetKey remains true.
    key.key.repeat = 1;
    Input::HandleSdlEvent(key);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("J"));
    EXPECT_TRUE(Input::GetKey("J"));

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    // Mouse events are in pixels from the top, so 20 becomes 720 - 20 = 700.
    mouse.button.y = 20;
    Input::HandleSdlEvent(mouse);
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 700));
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(Input::HandleSdlEvent(window));
}

using Devices = InputFixture;

TEST_F(Devices, TheLastDeviceFollowsPressesNotHovering) {
    // Touch is the value after a reset. It is not announced as a change, so the recorded list
    // below starts with Keyboard.
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    Key("Space", true);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    Input::InjectMouseMove({5, 5});
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    Input::InjectMouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Mouse);
    Key("Space", false);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Mouse) << "a release is no new use";
    Input::InjectTap({5, 5});
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    // One entry for each change: neither the hover nor the key's release added any.
    EXPECT_EQ(devices, (std::vector<InputDevice>{InputDevice::Keyboard, InputDevice::Mouse, InputDevice::Touch}));
}

// No Frame is called here, so the touch can only advance through the world: the first step shows
// the tap going down, the second its end, the third removes it. Without the fixture, the test
// resets Input itself at both ends.
TEST(InputFrame, AttachRunsBeginFrameFirstInEachWorldFrame) {
    engine::Log::SetQuiet(true);
    engine::Input::Reset();
    engine::World world;
    Input::Attach(world);
    Input::InjectTap({1, 1});
    world.Step(1.0 / 60.0);
    EXPECT_EQ(Input::touchCount(), 1);
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(Input::touchCount(), 0);
    engine::Input::Reset();
}

}  // namespace
