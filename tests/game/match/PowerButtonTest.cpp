/*
 * Checks when the two power button components, Allow_Power_Punch and ExtraPowerButtonHandler,
 * offer their button. Each test builds a scene from JSON text with the component under test,
 * places the player, the area and the start collider along x, and steps a frame so that the
 * component decides. The result is read from the button, its image and its label, which have to
 * agree. Touches sent through the fixture show whether a button really answers.
 */
#include "ControlsFixture.h"
#include "engine/core/Schema.h"
#include "engine/ui/Image.h"
#include "game/opponents/IPowerButtonEnemy.h"
#include "game/match/UIButton.h"

using controlstest::RaisedAction;
using engine::GameObject;
using engine::TouchPhase;

// An enemy as far as the power buttons can tell: alive or dead, on screen or off.
class PowerButtonTestEnemy : public engine::Behaviour, public IPowerButtonEnemy {
    ALLEY_COMPONENT(PowerButtonTestEnemy, Behaviour)

public:
    bool dead = false;
    bool visible = true;
    bool IsDead() const override { return dead; }
    bool IsMeshVisible() const override { return visible; }
};

// Describe registers nothing, because the tests set the two flags directly and the scene text
// gives them no values.
ALLEY_TYPE(PowerButtonTestEnemy)
void PowerButtonTestEnemy::Describe(engine::Schema<PowerButtonTestEnemy>&) {}

namespace {

// Must match the anchoredPosition in the scene text below; the anchors at 0, 0 make that a
// distance from the corner of the canvas.
constexpr glm::vec2 kButtonAt{1700, 800};

// The player, the camera rig (main camera inside, current area set), the start collider,
// two enemies (untagged until a case tags them) and one power button with its label.
std::string Level(const char* buttonType) {
    // The component type is spliced into the text, so one scene serves both handlers. References
    // such as #area/BoxCollider point to an object by its id. CameraFollow is disabled to keep the
    // rig still, and the start collider shares its tag with the area, so the name alone tells them
    // apart.
    return std::string(R"({"name": "Level", "children": [
      {"name": "Player", "tag": "Player"},
      {"id": "area", "name": "AREA 2", "tag": "areaRestrict",
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
      {"name": "START COLLIDER", "tag": "areaRestrict"},
      {"name": "Rig", "components": [{"type": "CameraFollow", "fields": {"enabled": false, "CurrentAreaCollider": "#area/BoxCollider"}}],
       "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]},
      {"name": "Enemy A", "components": [{"type": "PowerButtonTestEnemy"}]},
      {"name": "Enemy B", "components": [{"type": "PowerButtonTestEnemy"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "PowerButton", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1700, 800], "sizeDelta": [150, 150]}},
          {"type": "Image"}, {"type": "UIButton", "fields": {"actionDown": "MAGICKICK"}},
          {"type": ")") + buttonType + R"(", "fields": {"Text": "#label"}}],
         "children": [{"id": "label", "name": "Label"}]}]}]})";
}

class PowerButtons : public controlstest::ControlsFixture {
protected:
    void Make(const char* buttonType) {
        // The scene text names this type as a string, so the type is asked for before Build reads
        // the text.
        PowerButtonTestEnemy::StaticType();
        MakeHub();
        Build(Level(buttonType));
    }
    // Player, current area and start collider along x.
    void Place(float p, float a, float s) {
        At("Player", p);
        At("AREA 2", a);
        At("START COLLIDER", s);
    }
    void At(const char* name, float x) { GameObject::Find(name)->transform().SetPosition({x, 0, 0}); }
    bool Shown() {
        GameObject& button = *GameObject::Find("PowerButton");
        const bool uiButton = button.GetComponent<UIButton>()->enabled();
        const bool image = button.GetComponent<engine::Image>()->enabled();
        const bool label = button.transform().Find("Label")->gameObject().activeSelf();
        // Reports a mismatch as a failure of its own. Without it, a half-hidden button would pass
        // as hidden, since the result is true only when the three agree on shown.
        EXPECT_TRUE(uiButton == image && image == label) << "button, image and label go together";
        return uiButton && image && label;
    }
};

TEST_F(PowerButtons, ThePowerPunchNeedsRoomFromTheAreaAndTheStart) {
    Make("Allow_Power_Punch");
    struct Case {
        float p, a, s;
        bool shown;
    };
    // The button needs more than 5 from the area and more than 6 from the start, on either side.
    // From 0, an area at 5 hides it and one at -5.01 does not; a start at 6 hides it and one at
    // -6.01 does not. From 100, an area at 94 is 6 away and far enough.
    const Case cases[] = {
        {0, 10, 20, true},  {0, 5, 20, false},    {0, -5.01f, 20, true}, {0, 10, 6, false},
        {0, 10, -6.01f, true}, {100, 105, 80, false}, {100, 94, 120, true},  {0, 2, 3, false},
    };
    for (const Case& c : cases) {
        Place(c.p, c.a, c.s);
        Step();
        EXPECT_EQ(Shown(), c.shown) << "P " << c.p << " A " << c.a << " S " << c.s;
    }
}

TEST_F(PowerButtons, AHiddenButtonIsInert) {
    Make("Allow_Power_Punch");
    // An area exactly 5 away hides the button, though the start at 20 is far enough.
    Place(0, 5, 20);
    Step();
    Finger(TouchPhase::Began, kButtonAt);
    Finger(TouchPhase::Ended, kButtonAt);
    EXPECT_TRUE(actions.empty());
    Place(0, 10, 20);
    Step();
    // The same touch now raises the action, which proves that the earlier silence came from hiding
    // and not from a missed position.
    Finger(TouchPhase::Began, kButtonAt);
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"MAGICKICK", BUTTONSTATE::PRESS}}));
}

TEST_F(PowerButtons, TheExtraPowerIsOfferedOnlyAgainstTheLastLiveEnemyOnScreen) {
    Make("ExtraPowerButtonHandler");
    auto* a = GameObject::Find("Enemy A")->GetComponent<PowerButtonTestEnemy>();
    auto* b = GameObject::Find("Enemy B")->GetComponent<PowerButtonTestEnemy>();
    struct Case {
        const char* what;
        bool aTagged, bTagged, bActive, aDead, aVisible;
        float areaX;
        bool shown;
    };
    // The first row meets every condition, and the others change one or two things from it. Being
    // near the area edge hides this button too, even with a single live enemy in view.
    const Case cases[] = {
        {"one live enemy on screen", true, false, true, false, true, 10, true},
        {"no enemy", false, false, true, false, true, 10, false},
        {"two enemies", true, true, true, false, true, 10, false},
        {"the other one is inactive", true, true, false, false, true, 10, true},
        {"the one left is dead", true, false, true, true, true, 10, false},
        {"the one left is off screen", true, false, true, false, false, 10, false},
        {"too near the area edge", true, false, true, false, true, 5, false},
    };
    for (const Case& c : cases) {
        // Enemies are counted by tag, so removing the tag takes one out of the count while its
        // object stays in the scene.
        a->gameObject().SetTag(c.aTagged ? "Enemy" : "Untagged");
        b->gameObject().SetTag(c.bTagged ? "Enemy" : "Untagged");
        // Set in each case, because the inactive state of one row would otherwise last into the
        // next.
        b->gameObject().SetActive(c.bActive);
        a->dead = c.aDead;
        a->visible = c.aVisible;
        Place(0, c.areaX, 20);
        Step();
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
}

TEST_F(PowerButtons, AnEnemyThatCannotAnswerKeepsTheExtraPowerHidden) {
    Make("ExtraPowerButtonHandler");
    // The one object tagged Enemy has no component that could say whether it is dead or visible;
    // Enemy A and Enemy B stay untagged here.
    Build(R"({"name": "Stranger", "tag": "Enemy"})");
    // Plenty of room on both sides, so distance cannot be the reason for hiding.
    Place(0, 10, 20);
    Step();
    EXPECT_FALSE(Shown());
}

TEST_F(PowerButtons, MissingSceneObjectsAreReportedAndHideTheButton) {
    PowerButtonTestEnemy::StaticType();
    MakeHub();
    // The scene holds the canvas and nothing else: no player, no camera rig and no start collider.
    Build(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "PowerButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UIButton"},
                                              {"type": "Allow_Power_Punch", "fields": {"Text": "#label"}}],
         "children": [{"id": "label", "name": "Label"}]}]})");
    Step();
    EXPECT_FALSE(Shown());
    // One step reports the three missing objects separately, so the first gap does not hide the
    // others.
    EXPECT_TRUE(engine::Log::Contains("Allow_Power_Punch: no object tagged Player for PowerButton"));
    EXPECT_TRUE(engine::Log::Contains("Allow_Power_Punch: no camera rig above the main camera for PowerButton"));
    EXPECT_TRUE(engine::Log::Contains("Allow_Power_Punch: no START COLLIDER among the areaRestrict objects for PowerButton"));
}

}  // namespace
