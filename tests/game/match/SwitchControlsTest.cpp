/*
 * Tests the switch between the bare-hand and the bat controls. Each case builds a small scene from
 * JSON with two panels and a switch, triggers the switch, then reads its mode number (1 for bare
 * hands, 2 for the bat) and which panel is active. A probe fighter records the calls it gets, so
 * the order of the notices can be compared as well.
 */
#include "ControlsFixture.h"
#include "engine/core/Schema.h"
#include "game/combat/PlayerCombat.h"
#include "game/match/SwitchControls.h"

using engine::GameObject;

// The player's fighter, noting the bat calls it receives.
class BatProbeCombat : public PlayerCombat {
    ALLEY_COMPONENT(BatProbeCombat, PlayerCombat)

public:
    std::vector<std::string> calls;
    void Draw_BaseBallBat() { calls.push_back("Draw_BaseBallBat"); }
    void Un_Draw_BaseBallBat() { calls.push_back("Un_Draw_BaseBallBat"); }
};

ALLEY_TYPE(BatProbeCombat)
void BatProbeCombat::Describe(engine::Schema<BatProbeCombat>& s) {
    // Registered under the names of the bat calls, so that a call made by name reaches the probe's
    // recording methods.
    s.method("Draw_BaseBallBat", &BatProbeCombat::Draw_BaseBallBat);
    s.method("Un_Draw_BaseBallBat", &BatProbeCombat::Un_Draw_BaseBallBat);
}

namespace {

class ControlSets : public controlstest::ControlsFixture {
protected:
    // Starts as the bare-hand mode does, with the bat panel inactive. The two panel fields refer
    // to the children by their ids.
    SwitchControls& Make() {
        Build(R"({"name": "Controls", "children": [
            {"id": "fight", "name": "Fight"}, {"id": "bat", "name": "Bat", "active": false},
            {"name": "Switch", "components": [{"type": "SwitchControls",
                "fields": {"Fight_Controls": "#fight", "BaseBallBat_Controls": "#bat"}}]}]})");
        return *GameObject::Find("Switch")->GetComponent<SwitchControls>();
    }
    // A panel that cannot be found counts as not shown, so only a true result proves that it
    // exists.
    static bool Shown(const char* panel) {
        GameObject* p = GameObject::Find(panel);
        return p && p->activeSelf();
    }
};

TEST_F(ControlSets, SwitchingTwiceReturnsToBareHandsAndTellsTheFighter) {
    BatProbeCombat::StaticType();
    // Keeps a reference to the list inside the component, so calls recorded later show up in it.
    auto& fighter = Build(R"({"name": "Hero", "tag": "Player", "components": [{"type": "BatProbeCombat"}]})")
                        .GetComponent<BatProbeCombat>()->calls;
    SwitchControls& sw = Make();
    sw.Switch_Controls_BTN();
    EXPECT_EQ(sw.ControlIn_Use, 2);
    EXPECT_FALSE(Shown("Fight"));
    EXPECT_TRUE(Shown("Bat"));
    sw.Switch_Controls_BTN();
    EXPECT_EQ(sw.ControlIn_Use, 1);
    EXPECT_TRUE(Shown("Fight"));
    EXPECT_FALSE(Shown("Bat"));
    EXPECT_EQ(fighter, (std::vector<std::string>{"Draw_BaseBallBat", "Un_Draw_BaseBallBat"}));
}

TEST_F(ControlSets, ThePanelsSwitchWithoutAFighter) {
    SwitchControls& sw = Make();
    // Tagged as the player but without a combat component, so there is nobody to tell and the
    // panels must still change.
    Build(R"({"name": "Bystander", "tag": "Player"})");
    GameObject::Find("Switch")->SendMessage("Switch_Controls_BTN");
    EXPECT_EQ(sw.ControlIn_Use, 2);
    EXPECT_TRUE(Shown("Bat"));
    EXPECT_FALSE(Shown("Fight"));
}

}  // namespace
