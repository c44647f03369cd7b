/*
 * Follows the end of a match from GameManager to the HUD. A win by cleared waves waits until no
 * enemy is left, then runs through the fade of Fade_Manager_F before it is announced; a loss or a
 * direct win is announced at once. HudProbe sits on the parent of the HUD object and records what
 * arrives there. The match flags are static, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/app/Registration.h"
#include "game/match/Fade_Manager_F.h"
#include "game/match/GameManager.h"

using engine::GameObject;

namespace matchrecord {

// The HUD's side of the match end, on the HUD object's parent.
class HudProbe : public engine::Behaviour {
    ALLEY_COMPONENT(HudProbe, Behaviour)

public:
    int controlsHidden = 0;
    // Keeps the outcomes in order, so an announcement made twice shows as a second element.
    std::vector<bool> outcomes;
    void make_controls_false() { ++controlsHidden; }
    void game_ended(bool won) { outcomes.push_back(won); }
};

ALLEY_TYPE(HudProbe)
void HudProbe::Describe(engine::Schema<HudProbe>& s) {
    // GameManager does not know this test type; its calls arrive by these names.
    s.method("make_controls_false", &HudProbe::make_controls_false).method("game_ended", &HudProbe::game_ended);
}

// Powers of two keep the fade's sums exact, so "passes 1" falls on a known frame.
constexpr double kFrame = 1.0 / 64.0;

class MatchRecord : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        HudProbe::StaticType();
        GameManager::waves_completed = false;
        GameManager::is_game_ended = false;
        // The fade comes first, so it has already run in the frame the manager starts it.
        fadeObject = &world.CreateGameObject("Fade");
        image = &fadeObject->AddComponent<engine::Image>();
        // Off to begin with, so that a test can see the fade switch it on.
        image->SetEnabled(false);
        fade = &fadeObject->AddComponent<Fade_Manager_F>();
        fade->fadeImage = image;
        GameObject& canvas = world.CreateGameObject("Canvas");
        probe = &canvas.AddComponent<HudProbe>();
        // The HUD must be a child of the canvas, because the manager's messages are expected on
        // its parent.
        GameObject& hud = world.CreateGameObject("HUD", &canvas.transform());
        hud.SetTag("ingamegui");
        manager = &hud.AddComponent<GameManager>();
        manager->fade_image = fade;
        world.Step(kFrame);
    }
    void TearDown() override {
        GameManager::waves_completed = false;
        GameManager::is_game_ended = false;
        GameManager::total_enemies_killed = 0;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    engine::World world;
    GameObject* fadeObject = nullptr;
    engine::Image* image = nullptr;
    Fade_Manager_F* fade = nullptr;
    HudProbe* probe = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(MatchRecord, TheWinFadeWaitsForTheLastEnemyThenAnnouncesTheWinWhenItPassesBlack) {
    GameObject& enemy = world.CreateGameObject("Boss");
    enemy.SetTag("Enemy");
    GameManager::waves_completed = true;
    Step(3);
    EXPECT_FALSE(fade->is_in_Transition) << "an enemy still in the street holds the fade back";
    EXPECT_TRUE(GameManager::waves_completed);

    world.Destroy(&enemy);
    Step(2);  // gone at the end of the first, seen by the second
    EXPECT_EQ(probe->controlsHidden, 1);
    EXPECT_TRUE(fade->is_in_Transition);
    EXPECT_TRUE(image->enabled());
    // The flag is cleared as the fade starts, so later frames do not start it again.
    EXPECT_FALSE(GameManager::waves_completed);

    // The fade has not advanced yet, having run before the manager in the starting frame. 32
    // frames of 1/64 give 0.5, 64 give exactly 1, and the 65th goes past 1 and announces the win.
    Step(32);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    Step(32);
    EXPECT_FLOAT_EQ(fade->transition, 1.0f);
    EXPECT_TRUE(probe->outcomes.empty()) << "reaching 1 is not passing it";
    Step();
    EXPECT_EQ(probe->outcomes, std::vector<bool>{true});
    EXPECT_TRUE(manager->is_game_status);
    EXPECT_TRUE(GameManager::is_game_ended);
    EXPECT_FALSE(fadeObject->activeSelf());
    // The colour ends at an alpha of exactly 1, although the transition has gone beyond it.
    EXPECT_EQ(image->color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // Longer than the 65 frames of a whole fade, so a second run would have ended and been
    // counted.
    Step(70);
    EXPECT_EQ(probe->outcomes.size(), 1u) << "the fade runs once per level";
    EXPECT_EQ(probe->controlsHidden, 1);
}

TEST_F(MatchRecord, ThePlayersDeathAnnouncesALossByMessage) {
    manager->gameObject().SendMessage("game_lost_called");
    EXPECT_EQ(probe->outcomes, std::vector<bool>{false});
    EXPECT_FALSE(manager->is_game_status);
    EXPECT_TRUE(GameManager::is_game_ended);
    EXPECT_EQ(probe->controlsHidden, 0) << "a loss goes straight to the result";
}

TEST_F(MatchRecord, AWinAnnouncedDirectlyReachesTheHudToo) {
    manager->gameObject().SendMessage("game_win_called");
    EXPECT_EQ(probe->outcomes, std::vector<bool>{true});
    EXPECT_TRUE(manager->is_game_status);
}

TEST_F(MatchRecord, ANewLevelResetsTheRecordButNotTheLevelStartCount) {
    GameManager::level_start_count = 5;
    GameManager::is_game_ended = true;
    GameManager::total_enemies_killed = 7;
    GameManager::waves_completed = true;
    // Adding the component to an active object wakes it at once, so the reset is visible without a
    // step.
    world.CreateGameObject("NextLevelHUD").AddComponent<GameManager>();
    EXPECT_FALSE(GameManager::is_game_ended);
    EXPECT_EQ(GameManager::total_enemies_killed, 0);
    EXPECT_FALSE(GameManager::waves_completed);
    EXPECT_EQ(GameManager::level_start_count, 5);
    // TearDown leaves this counter alone, so the test puts it back itself.
    GameManager::level_start_count = 0;
}

}  // namespace matchrecord
