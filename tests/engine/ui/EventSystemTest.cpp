/*
 * Checks where pointer events land in the UI and who keeps them afterwards. Tests place elements
 * on a canvas and either ask EventSystem::Raycast what lies under a point or route Down, Move, Up
 * and Cancel events through it. PointerProbe components record what they receive as strings such
 * as "down:0", where the number is the pointer's id, so one comparison covers the kind, the order
 * and the pointer. The last test goes through Input and World::Step instead of handing events over
 * directly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using engine::EventSystem;
using uitest::PointerProbe;

namespace {

using Routing = uitest::UiFixture;
using Calls = std::vector<std::string>;

TEST_F(Routing, ThePressGoesToTheTopMostTarget) {
    engine::GameObject& canvas = MakeCanvas();
    // Elements are placed by their centre, so this one spans x 400 to 600 and the next 450 to 650,
    // both with y 400 to 600. The case points below depend on these edges.
    engine::GameObject& below = MakeElement("Below", canvas, {500, 500}, {200, 200});
    engine::GameObject& above = MakeElement("Above", canvas, {550, 500}, {200, 200});
    auto& a = above.AddComponent<PointerProbe>();
    auto& b = below.AddComponent<PointerProbe>();
    struct Case {
        glm::vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{560, 500}, "Above"},  // the overlap: the later sibling is on top
        {{420, 500}, "Below"},  // only the first covers it
        {{649, 599}, "Above"},  // the top-right corner, inside
        {{651, 500}, nullptr},  // outside both
    };
    for (const Case& c : cases) {
        engine::GameObject* hit = EventSystem::Raycast(c.at);
        // A miss is compared as an empty name, so a null hit is never dereferenced and the nullptr
        // case needs no branch of its own.
        EXPECT_EQ(hit ? hit->name : "", c.hit ? c.hit : "") << c.at.x;
    }
    Route({Down(0, {560, 500}), Up(0, {560, 500})});
    // On release the up comes before the click. The covered sibling hears nothing, so a press is
    // not passed on to what lies beneath.
    EXPECT_EQ(a.calls, (Calls{"down:0", "up:0", "click:0"}));
    EXPECT_TRUE(b.calls.empty());
}

TEST_F(Routing, HigherSortingOrderCanvasesAreOnTopWhateverTheirAge) {
    // Front is created first, so if creation order decided, as it does between siblings,
    // BackButton would win. The sorting order of 5 against 0 has to override that.
    engine::GameObject& front = MakeCanvas("Front", 5);
    engine::GameObject& back = MakeCanvas("Back", 0);
    MakeElement("FrontButton", front, {300, 300}, {100, 100});
    MakeElement("BackButton", back, {300, 300}, {100, 100});
    ASSERT_NE(EventSystem::Raycast({300, 300}), nullptr);
    EXPECT_EQ(EventSystem::Raycast({300, 300})->name, "FrontButton");
    // The render modes are now set against the sorting orders: Back keeps 0 and Front keeps 5, yet
    // the overlay wins. The mode is therefore compared before the order.
    back.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    front.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    EXPECT_EQ(EventSystem::Raycast({300, 300})->name, "BackButton") << "overlays are above camera canvases";
}

TEST_F(Routing, TargetsThatAreNotRaycastTargetsOrNotLiveAreSkipped) {
    engine::GameObject& canvas = MakeCanvas();
    // Both elements cover the same square, so whenever Above drops out the ray must fall through
    // to Below rather than hit nothing.
    MakeElement("Below", canvas, {500, 500}, {200, 200});
    engine::GameObject& above = MakeElement("Above", canvas, {500, 500}, {200, 200});
    auto* image = above.GetComponent<engine::Image>();
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"raycastTarget false", [&] { image->raycastTarget = false; }, [&] { image->raycastTarget = true; }},
        {"object inactive", [&] { above.SetActive(false); }, [&] { above.SetActive(true); }},
        {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        // Checking for Above at the start of each round also proves that the previous case's undo
        // worked. Without it, a leftover change could make a later case pass for the wrong reason.
        EXPECT_EQ(EventSystem::Raycast({500, 500})->name, "Above") << c.what;
        c.apply();
        EXPECT_EQ(EventSystem::Raycast({500, 500})->name, "Below") << c.what;
        c.undo();
    }
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({500, 500}), nullptr) << "a disabled canvas hides its tree";
}

TEST_F(Routing, ADisabledHandlerIsSkippedAndItsParentsHandlerTakesThePress) {
    engine::GameObject& canvas = MakeCanvas();
    // The panel is made without an image (compare the default in the other tests), so the ray hits
    // the label, and the panel can only be reached by walking up from it. The label's position
    // counts from the panel's lower-left corner: 300 + 200 puts its centre at (500, 500).
    engine::GameObject& panel = MakeElement("Panel", canvas, {500, 500}, {400, 400}, false);
    engine::GameObject& label = MakeElement("Label", panel, {200, 200}, {100, 100});
    auto& parent = panel.AddComponent<PointerProbe>();
    auto& own = label.AddComponent<PointerProbe>();
    // Only the probe is disabled. The label's image still takes the ray, so this covers the search
    // for a handler, not the raycast.
    own.SetEnabled(false);
    Route({Down(0, {500, 500}), Up(0, {500, 500})});
    EXPECT_EQ(parent.calls, (Calls{"down:0", "up:0", "click:0"}));
    EXPECT_TRUE(own.calls.empty());
}

TEST_F(Routing, ADragStaysWithTheObjectThatTookThePress) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& stick = MakeElement("Stick", canvas, {300, 300}, {200, 200});
    engine::GameObject& other = MakeElement("Other", canvas, {900, 300}, {200, 200});
    auto& s = stick.AddComponent<PointerProbe>();
    auto& o = other.AddComponent<PointerProbe>();
    // The move to x 305 is 5 pixels from the press, too short to start a drag, and the probe hears
    // nothing of it.
    Route({Down(3, {300, 300}), Move(3, {305, 300})});
    EXPECT_EQ(s.calls, (Calls{"down:3"})) << "below the drag threshold";
    Route({Move(3, {600, 300}), Move(3, {900, 300})});
    // The first move past the threshold gives both begin and drag, the next one only drag. Both go
    // to the stick although the pointer has left its 200 to 400 span and ends over the other
    // element.
    EXPECT_EQ(s.calls, (Calls{"down:3", "begin:3", "drag:3", "drag:3"}));
    EXPECT_EQ(s.lastPosition, glm::vec2(900, 300));
    Route({Up(3, {900, 300})});
    // Up comes before end, and no click follows because the release is not over the stick.
    EXPECT_EQ(s.calls, (Calls{"down:3", "begin:3", "drag:3", "drag:3", "up:3", "end:3"}));
    EXPECT_TRUE(o.calls.empty()) << "releasing over another control is not a press of it";
}

TEST_F(Routing, TwoFingersWorkTwoControlsAtOnce) {
    engine::GameObject& canvas = MakeCanvas();
    auto& stick = MakeElement("Stick", canvas, {300, 300}, {200, 200}).AddComponent<PointerProbe>();
    auto& punch = MakeElement("Punch", canvas, {1600, 300}, {150, 150}).AddComponent<PointerProbe>();
    // The events of the two fingers are interleaved in one batch, so press and drag state has to
    // be kept per pointer id. Finger 1's release must not end finger 0's drag, whose last move
    // comes after it.
    Route({Down(0, {300, 300}), Down(1, {1600, 300}), Move(0, {340, 300}), Up(1, {1600, 300}), Move(0, {360, 300})});
    EXPECT_EQ(stick.calls, (Calls{"down:0", "begin:0", "drag:0", "drag:0"}));
    EXPECT_EQ(punch.calls, (Calls{"down:1", "up:1", "click:1"}));
    EXPECT_EQ(EventSystem::pressedObject(0)->name, "Stick");
    // A released pointer has no pressed object, while finger 0, still down, keeps the stick.
    EXPECT_EQ(EventSystem::pressedObject(1), nullptr);
}

TEST_F(Routing, AClickNeedsTheReleaseOverTheSameTarget) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& a = MakeElement("A", canvas, {300, 300}, {100, 100});
    engine::GameObject& b = MakeElement("B", canvas, {500, 300}, {100, 100});
    auto& pa = a.AddComponent<PointerProbe>();
    auto& pb = b.AddComponent<PointerProbe>();
    // Three ways to lose the click: releasing over another element, releasing over nothing, and a
    // cancel while still over the pressed one. Each still delivers the up, so a handler that
    // showed itself pressed can reset.
    Route({Down(0, {300, 300}), Up(0, {500, 300})});
    Route({Down(1, {300, 300}), Up(1, {1000, 1000})});
    Route({Down(2, {300, 300}), Cancel(2, {300, 300})});
    EXPECT_EQ(pa.calls, (Calls{"down:0", "up:0", "down:1", "up:1", "down:2", "up:2"}));
    EXPECT_TRUE(pb.calls.empty());
}

TEST_F(Routing, ADragTakenByAParentReleasesThePressWithoutAClick) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& list = MakeElement("List", canvas, {500, 500}, {400, 400}, false);
    engine::GameObject& item = MakeElement("Item", list, {200, 200}, {100, 100});
    auto& button = item.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    // The list drags (scrolls); the button on the item has no drag handler.
    auto& scroller = list.AddComponent<PointerProbe>();
    // The item's centre is at 300 + 200 = 500 on both axes, so this press lands on the button.
    Route({Down(0, {500, 500})});
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(scroller.calls.empty()) << "the nearest down handler is the button";
    // Moving 60 pixels starts a drag, which the list takes as the nearest drag handler. The
    // release comes back to the button's centre, so only the drag can be what prevents the click.
    Route({Move(0, {500, 560}), Up(0, {500, 500})});
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 0);
    // There is no up here: the list took the drag but never the press, so it gets the end alone.
    EXPECT_EQ(scroller.calls, (Calls{"begin:0", "drag:0", "end:0"}));
}

TEST_F(Routing, InputTapsReachTheUiThroughTheFrame) {
    engine::Input::Attach(world);
    EventSystem::Attach(world);
    engine::GameObject& canvas = MakeCanvas();
    auto& button = MakeElement("Play", canvas, {960, 540}, {300, 120}).AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    // The size changes after the button is made and without Canvas::UpdateAll. At 1280x720 the
    // canvas scale is 2/3, which moves the button's centre from (960, 540) to (640, 360), where
    // the tap lands.
    engine::Screen::SetSize(1280, 720);
    engine::Input::InjectTap({640, 360});
    // A tap is spread over two frames: the first step delivers the press, the second the release
    // and with it the click.
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(button.isPressed());
    world.Step(1.0 / 60.0);
    EXPECT_EQ(clicks, 1) << "the canvas followed the new screen size before routing";
    engine::Input::InjectMouseMove({640, 360});
    engine::Input::InjectMouseButton(0, true);
    engine::Input::InjectMouseButton(0, false);
    // Press and release are both queued before the first step, and the click is only checked after
    // two, as with the tap.
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(clicks, 2) << "the mouse acts as a finger";
}

}  // namespace
