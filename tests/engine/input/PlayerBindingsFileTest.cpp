// The player's own keys over the game's: a rebinding takes the key alone and swaps with a
// control that had it, the file reads back what it wrote, and a file with mistakes keeps
// the game's keys only where it is wrong, saying on which line.
#include <gtest/gtest.h>

#include <SDL.h>

#include "InputFixture.h"
#include "engine/core/Content.h"
#include "engine/input/BindingFile.h"
#include "engine/input/ControlSlots.h"

using engine::CapturedPress;
using engine::ControlSlots;
using engine::InputBindings;
using inputtest::InputFixture;

namespace {

using Kind = CapturedPress::Kind;
// The controls among which a rebinding looks for a clash, and the ones handed to the file writer.
// Actions and directions are mixed and addressed by name alike.
const std::vector<std::string> kListed{"Punch", "Kick", "Jump", "Run", "Fire", "up", "right"};

// Works on the game's real config/bindings.json, so the expected keys follow that file: Punch on
// J, Kick on K, Jump on Space. Changing the defaults there means changing the expectations here.
class PlayerBindingsFile : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        bindings = InputBindings::Load(engine::Content::Path("config/bindings.json"));
    }
    // A control with several keys is shown by its first: Run has both shift keys, and the tests
    // expect just "Left Shift".
    std::string KeyOf(const std::string& control) const { return ControlSlots::KeyText(*bindings, control); }
    std::string PadOf(const std::string& control) const { return ControlSlots::GamepadText(*bindings, control); }

    std::shared_ptr<InputBindings> bindings;
};

TEST_F(PlayerBindingsFile, ARebindingTakesThePressAloneAndSwapsWithTheControlThatHadIt) {
    struct Case {
        const char* control;
        CapturedPress press;
        const char* clash;      // "" when no listed control had the press
        const char* other;      // the clashing control ...
        const char* otherNow;   // ... and what it has now (key or gamepad text)
        const char* nowKey;     // the rebound control's key and gamepad text
        const char* nowPad;
    };
    // In the first row Punch gives up J for K, and Kick, which had K, gets J in return. In the
    // second row Q is free, so the clash is empty and Kick keeps K.
    const Case cases[] = {
        {"Punch", {Kind::Key, SDLK_k}, "Kick", "Kick", "J", "K", "x"},
        {"Punch", {Kind::Key, SDLK_q}, "", "Kick", "K", "Q", "x"},
        {"up", {Kind::Key, SDLK_d}, "right", "right", "W", "D", "dpup"},
        {"Run", {Kind::Key, SDLK_SPACE}, "Jump", "Jump", "Left Shift", "Space", "rightshoulder"},
        // A trigger and a button swap across the pad's two lists.
        {"Fire", {Kind::GamepadButton, SDL_CONTROLLER_BUTTON_X}, "Punch", "Punch", "righttrigger", "F", "x"},
        {"Kick", {Kind::GamepadTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, "Fire", "Fire", "y", "K", "righttrigger"},
    };
    for (const Case& c : cases) {
        // Loads the game's bindings again for each row. Otherwise the second row would start with
        // Punch already on K and Kick on J.
        SetUp();
        EXPECT_EQ(ControlSlots::Rebind(*bindings, kListed, c.control, c.press), c.clash) << c.control;
        EXPECT_EQ(KeyOf(c.control), c.nowKey) << c.control;
        EXPECT_EQ(PadOf(c.control), c.nowPad) << c.control;
        // Only the device that the press came from takes part in the swap, so the other control is
        // checked by its key text or its gamepad text accordingly.
        const bool keyCase = c.press.kind == Kind::Key;
        EXPECT_EQ(keyCase ? KeyOf(c.other) : PadOf(c.other), c.otherNow) << c.control;
    }
}

TEST_F(PlayerBindingsFile, ActionsSharingThePunchKeyFollowIt) {
    ControlSlots::Rebind(*bindings, kListed, "Punch", {Kind::Key, SDLK_q});
    // Neither action is in kListed, yet both must move along with Punch. The whole key list is
    // compared, so Q has to replace J and not just join it.
    for (const char* shared : {"AllinOne_BaseBallBat", "AllinOne_Sword"}) {
        EXPECT_EQ(bindings->FindAction(shared)->keys, std::vector<int32_t>{SDLK_q}) << shared;
    }
}

TEST_F(PlayerBindingsFile, TheWrittenFileReadsBackToTheSameKeys) {
    ControlSlots::Rebind(*bindings, kListed, "Punch", {Kind::Key, SDLK_k});
    ControlSlots::Rebind(*bindings, kListed, "Fire", {Kind::GamepadButton, SDL_CONTROLLER_BUTTON_X});
    const std::string text = engine::BindingFile::Write(*bindings, kListed);
    // Starts from the game's bindings, not the changed ones, so the rebound keys can only have
    // come from the text.
    auto fresh = InputBindings::Load(engine::Content::Path("config/bindings.json"));
    engine::BindingFile::Apply(*fresh, text, "bindings.json");
    for (const std::string& c : kListed) {
        EXPECT_EQ(ControlSlots::KeyText(*fresh, c), ControlSlots::KeyText(*bindings, c)) << c;
        EXPECT_EQ(ControlSlots::GamepadText(*fresh, c), ControlSlots::GamepadText(*bindings, c)) << c;
    }
    // Reading back its own output must raise no complaint.
    EXPECT_TRUE(engine::Log::Lines().empty());
    // Run was not rebound and is written all the same, with both of its keys in order.
    EXPECT_NE(text.find("\n    \"Run\": {\"keys\": [\"Left Shift\", \"Right Shift\"], \"gamepad\": [\"rightshoulder\"]},\n"), std::string::npos) << "one control a line:\n" << text;
}

TEST_F(PlayerBindingsFile, MistakesKeepTheGamesKeysWhereTheyAreAndAreReportedWithTheirLine) {
    const std::string text = R"({
  "actions": {
    "Punch": {"keys": ["Q"], "gamepad": ["a"]},
    "Kick": {"keys": ["NoSuchKey"], "gamepad": ["b"]},
    "Jump": {"keys": ["Z"], "gamepad": ["nosuchbutton"]},
    "Teleport": {"keys": ["T"]},
    "Run": "Left Shift"
  },
  "direction": {"up": {"keys": "I"}}
})";
    engine::BindingFile::Apply(*bindings, text, "bindings.json");
    EXPECT_EQ(KeyOf("Punch"), "Q");
    EXPECT_EQ(PadOf("Punch"), "a");
    EXPECT_EQ(KeyOf("Kick"), "K") << "a wrong key keeps the game's key";
    EXPECT_EQ(PadOf("Kick"), "b") << "its right gamepad button still applies";
    EXPECT_EQ(KeyOf("Jump"), "Z");
    // Punch was given the same button by the file, and both now have it: applying a file does not
    // swap controls as Rebind does.
    EXPECT_EQ(PadOf("Jump"), "a") << "a wrong button keeps the game's button";
    EXPECT_EQ(KeyOf("Run"), "Left Shift");
    // A lone string will do in place of a list of keys, but not in place of a whole control, as
    // Run's entry shows.
    EXPECT_EQ(KeyOf("up"), "I");
    const auto& log = engine::Log::Lines();
    // One line for each mistake: the unknown key, the unknown button, the unknown action and the
    // entry of the wrong type. The good entries add none.
    ASSERT_EQ(log.size(), 4u);
    for (const char* line : {"bindings.json:4:", "bindings.json:5:", "bindings.json:6:", "bindings.json:7:"}) {
        bool found = false;
        for (const std::string& l : log) found = found || l.find(line) != std::string::npos;
        EXPECT_TRUE(found) << line;
    }
}

TEST_F(PlayerBindingsFile, TextThatIsNoJsonIsReportedWithItsLineAndChangesNothing) {
    const std::string text = R"({
  "actions": {
    "Punch": {"keys": ["Q"]}
    "Kick": {"keys": ["Z"]}
  }
})";
    engine::BindingFile::Apply(*bindings, text, "bindings.json");
    // Punch's entry stands before the error and is well formed, yet it is not applied: the text
    // takes effect as a whole or not at all.
    EXPECT_EQ(KeyOf("Punch"), "J");
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("bindings.json:4:"), std::string::npos) << engine::Log::Lines()[0];
}

TEST_F(PlayerBindingsFile, ACapturedPressReachesNoBinding) {
    Bind(R"({"actions": {"Punch": {"keys": ["J"]}}})");
    engine::Input::CaptureNextPress();
    Key("J", true);
    Frame();
    // The release of a captured key is swallowed too; a lone Release would otherwise reach the
    // game without its Press.
    Key("J", false);
    Frame();
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(engine::Input::TakeCapture(), (CapturedPress{Kind::Key, SDLK_j}));
    EXPECT_FALSE(engine::Input::capturing());
    // TakeCapture has ended the capture, so the same key now raises its action: one Press, as it
    // is not released here.
    Key("J", true);
    Frame();
    EXPECT_EQ(actions.size(), 1u) << "once taken, keys act again";
}

}  // namespace
