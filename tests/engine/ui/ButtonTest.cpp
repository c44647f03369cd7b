/*
 * Builds small canvases from scene JSON, sends pointer events at them and checks which calls the
 * buttons make. The button's bindings name a receiver by id, and the probe on that receiver
 * records each call as text, so order and arguments can be compared at once. The world comes from
 * the fixture, and the event system is driven directly, without running frames.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using engine::Button;
using uitest::CallProbe;

namespace {

using Buttons = uitest::UiFixture;
using Calls = std::vector<std::string>;

// A canvas with a receiver object and a button whose onClick is given as JSON.
struct Board {
    // These pointers do not own anything. The objects belong to the world, and a pointer is
    // unusable once its object has been destroyed.
    engine::GameObject* root;
    CallProbe* receiver;
    Button* button;
};

// Both strings are pasted into the JSON as they are. Extra fields come just before the onClick
// key, so they must end with a comma. Bad bindings make the scene loader throw ContentError from
// here.
Board BuildBoard(engine::World& world, const std::string& onClick, const std::string& extraFields = "") {
    const std::string doc = R"({
      "name": "Canvas",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"id": "menu", "name": "Menu", "components": [{"type": "CallProbe"}]},
        {"id": "btn", "name": "Play", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0], "sizeDelta": [300, 100]}},
          {"type": "Image"},
          {"type": "Button", "fields": {)" + extraFields + R"("onClick": )" + onClick + R"(}}]}
      ]})";
    engine::GameObject& root = engine::SceneLoader::BuildObject(world, engine::Json::parse(doc), "board.json");
    return {&root, root.transform().Find("Menu")->gameObject().GetComponent<CallProbe>(),
            root.transform().Find("Play")->gameObject().GetComponent<Button>()};
}

void Click(glm::vec2 at = {960, 540}) {
    // Press and release share pointer 0 and one position, so they count as a click on whatever
    // lies there. The default point hits the button of the board.
    engine::EventSystem::Process({{0, engine::PointerEventKind::Down, at}, {0, engine::PointerEventKind::Up, at}});
}

TEST_F(Buttons, ClicksCallBoundMethodsByNameWithTheirArgument) {
    const Board b = BuildBoard(world, R"([
        {"target": "#menu", "method": "Ping"},
        {"target": "#menu", "method": "Take", "arg": 3},
        {"target": "#menu", "component": "CallProbe", "method": "Say", "arg": "hi"},
        {"target": "#menu", "method": "Who", "argObject": "#btn"},
        {"target": "#menu", "method": "Take"}])");
    Click();
    // The calls arrive in the order of the array. The last binding gives no argument, and Take
    // then receives 0.
    EXPECT_EQ(b.receiver->calls, (Calls{"Ping", "Take 3", "Say hi", "Who Play", "Take 0"}));
}

TEST_F(Buttons, ListenersRunAfterTheBoundCallsAndCanBeRemoved) {
    const Board b = BuildBoard(world, R"([{"target": "#menu", "method": "Ping"}])");
    Calls order;
    // The address of the list serves as the key for removing the listener later. The text records
    // how many bound calls were already made, so "listener 1" proves that Ping came first.
    b.button->onClick.AddListener(&order, [&] { order.push_back("listener " + std::to_string(b.receiver->calls.size())); });
    Click();
    EXPECT_EQ(order, (Calls{"listener 1"}));
    b.button->onClick.RemoveListener(&order);
    Click();
    EXPECT_EQ(order.size(), 1u);
    // The second click adds another Ping but no listener entry, so removal leaves the bound calls
    // alone.
    EXPECT_EQ(b.receiver->calls.size(), 2u);
}

TEST_F(Buttons, ANonInteractableButtonTakesThePressButDoesNothing) {
    const Board b = BuildBoard(world, R"([{"target": "#menu", "method": "Ping"}])", R"("interactable": false, )");
    engine::GameObject& under = world.CreateGameObject("Under", &b.root->transform());
    auto& r = under.AddComponent<engine::RectTransform>();
    r.SetSizeDelta({1000, 1000});
    // Put the button back on top of the big element.
    b.button->transform().SetAsLastSibling();
    // Records any press that gets past the button to the larger element beneath it.
    auto& probe = under.AddComponent<uitest::PointerProbe>();
    under.AddComponent<engine::Image>();
    Click();
    EXPECT_TRUE(b.receiver->calls.empty());
    EXPECT_TRUE(probe.calls.empty()) << "the press stopped at the button";
    EXPECT_EQ(b.button->GetComponent<engine::Image>()->tint, b.button->disabledColor);
    // Enabling the button at run time is enough for the same binding to work; nothing has to be
    // rebuilt.
    b.button->SetInteractable(true);
    Click();
    EXPECT_EQ(b.receiver->calls, (Calls{"Ping"}));
}

TEST_F(Buttons, TheTargetGraphicShowsThePressedState) {
    const Board b = BuildBoard(world, "[]");
    const auto* image = b.button->GetComponent<engine::Image>();
    // Sends only the press, so the button is still held down when its colour is checked.
    engine::EventSystem::Process({{0, engine::PointerEventKind::Down, {960, 540}}});
    EXPECT_EQ(image->tint, b.button->pressedColor);
    EXPECT_EQ(image->drawColor().r, b.button->pressedColor.r);
    // The release happens away from the button, which must still return to its normal colour.
    engine::EventSystem::Process({{0, engine::PointerEventKind::Up, {0, 0}}});
    EXPECT_EQ(image->tint, b.button->normalColor);
}

TEST_F(Buttons, BrokenBindingsLogAndTheRestStillRun) {
    const Board b = BuildBoard(world, R"([
        {"target": "#menu", "method": "Fly"},
        {"target": "#menu", "method": "Ping"}])");
    Click();
    EXPECT_TRUE(engine::Log::Contains("UI: 'Play' calls 'Fly', which no component of 'Menu' has"));
    EXPECT_EQ(b.receiver->calls, (Calls{"Ping"}));
    engine::Destroy(&b.receiver->gameObject());
    // Destruction is deferred, so the receiver has to be flushed out before the next click can
    // find it gone. The receiver pointer of the board must not be used after this.
    world.FlushDestroyed();
    Click();
    EXPECT_TRUE(engine::Log::Contains("UI: 'Play' calls 'Fly' on an object that is gone"));
}

// The path in each message leads to the faulty value, with 0 as the index of the first call.
// Argument types are checked while loading and not converted: the string "3" is refused for an
// int.
TEST_F(Buttons, BadBindingsInSceneFilesFailWithTheirPath) {
    struct Case {
        const char* onClick;
        const char* fragment;
    };
    const Case cases[] = {
        {R"([{"method": "Ping"}])", "onClick/0: a call needs a \"target\""},
        {R"([{"target": "#menu"}])", "onClick/0: a call needs a \"method\""},
        {R"([{"target": "#menu", "method": "Ping", "when": 1}])", "onClick/0/when: unknown key"},
        {R"([{"target": "#menu", "method": "Ping", "arg": [1]}])", "onClick/0/arg: expected a bool, number or string"},
        {R"([{"target": "#nobody", "method": "Ping"}])", "onClick/0/target"},
        {R"({"target": "#menu"})", "onClick: expected an array of calls"},
        {R"([{"target": "#menu", "method": "Take", "arg": "3"}])", "onClick/0/arg: 'Take' takes an int, the call gives a string"},
        {R"([{"target": "#menu", "method": "Say", "argObject": "#btn"}])", "onClick/0/argObject: 'Say' takes a string, the call gives an object"},
        {R"([{"target": "#menu", "method": "Who", "arg": 2}])", "onClick/0/arg: 'Who' takes an object, the call gives an int"},
    };
    for (const Case& c : cases) {
        try {
            BuildBoard(world, c.onClick);
            // Reached only if the board was built without an exception, which means the bad
            // binding was accepted.
            ADD_FAILURE() << c.onClick;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            // The file is the name that BuildBoard passes to the loader.
            EXPECT_EQ(e.file(), "board.json");
        }
    }
}

TEST_F(Buttons, CopiesCallIntoTheirOwnSubtree) {
    const Board b = BuildBoard(world, R"([{"target": "#menu", "method": "Ping"}])");
    engine::GameObject& copy = world.Instantiate(*b.root);
    auto* copiedReceiver = copy.transform().Find("Menu")->gameObject().GetComponent<CallProbe>();
    // The copy lies in the same place as the original, so the original is switched off to let the
    // click reach the copy. The binding must then call the copied Menu, not the one it was written
    // for.
    b.root->SetActive(false);
    Click();
    EXPECT_TRUE(b.receiver->calls.empty());
    EXPECT_EQ(copiedReceiver->calls, (Calls{"Ping"}));
}

}  // namespace
