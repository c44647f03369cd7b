/*
 * Plays out the end of a match on a HUD built by the fixture and checks what the win and loss
 * paths save, show and send. Play saves the progress, builds the HUD and sets the clock and kill
 * count; Win then ends the match through the GameManager on the same object, and the outcome is
 * read from PlayerPrefs, the HUD's texts and panels, and recorded messages. A win is a first clear
 * when the level equals the saved 1levels_unlocked, and a replay when it lies below it.
 */
#include "HudFixture.h"

#include <climits>
#include <functional>

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A result screen after a match of the selected level, with the given progress saved.
class Results : public hudtest::HudFixture {
protected:
    // Setting time_remain alone is not enough: update_time_gui is the call that carries it to the
    // clock text and to time_taken_to_com_level. The kill total is static, so it is written on
    // each call to replace what an earlier case left.
    IngameGui& Play(int level, int unlocked, float seconds, int kills, int coins = 10) {
        PlayerPrefs::SetInt("1levels_unlocked", unlocked);
        PlayerPrefs::SetInt("total_coins", coins);
        PlayerPrefs::SetInt("current_rank", 1);
        IngameGui& gui = MakeHud(level);
        gui.time_remain = seconds;
        gui.update_time_gui();
        GameManager::total_enemies_killed = kills;
        return gui;
    }
    void Win() { Object("HUD").GetComponent<GameManager>()->g_w_c(); }
};

// Level 2 with five levels unlocked is a replay. 100 seconds hold ten spans of ten seconds, so 10
// kills are exactly one per span and earn the bonus of 6, as 12 kills do, while 8 kills (0.8 per
// span) and 0 kills earn 3.
TEST_F(Results, ReplayCoinsDependOnKillsPerTenSeconds) {
    const struct {
        int kills;
        int bonus;
    } cases[] = {{12, 6}, {10, 6}, {8, 3}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        IngameGui& gui = Play(2, 5, 100.0f, c.kills);
        Win();
        // The base pay varies from 5 to 9, so only a range can be checked: 12 kills pay 11 to 15
        // coins, 8 kills pay 8 to 12. The later checks use level_coins, the amount this win paid.
        EXPECT_GE(gui.level_coins, 5 + c.bonus);
        EXPECT_LE(gui.level_coins, 9 + c.bonus);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10 + gui.level_coins);
        EXPECT_EQ(PlayerPrefs::GetInt("1levels_unlocked"), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("rank_value"), 12);
        EXPECT_EQ(TextOf("coins"), std::to_string(gui.level_coins));
        EXPECT_EQ(TextOf("kills"), std::to_string(c.kills));
        EXPECT_EQ(TextOf("time"), "01:40");
        EXPECT_TRUE(Shown("success"));
        EXPECT_FALSE(Shown("ingame_panel"));
        // Play does not reset rank_value, and wins add to it. Each case expects exactly 12 points,
        // which holds only if the points of the previous case are gone.
        PlayerPrefs::Use(nullptr);
        world.Destroy(&Object("HUD"));
        Frames(1);
    }
}

// Each case wins the highest unlocked level. The pay is then a fixed 20 plus 5 per level: 25 for
// level 1, 30 for level 2 and 20 + 45 = 65 for level 9, which also adds 3 powers to the 2 already
// owned.
TEST_F(Results, FirstClearPaysByLevelUnlocksTheNextAndReportsIt) {
    const struct {
        int level;
        int coins;
        int powersAdded;
    } cases[] = {{1, 25, 0}, {2, 30, 0}, {9, 65, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerPrefs::SetInt("Intant_Power_Kill", 2);
        IngameGui& gui = Play(c.level, c.level, 100.0f, 0);
        Win();
        EXPECT_EQ(gui.level_coins, c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10 + c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("1levels_unlocked"), c.level + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), 2 + c.powersAdded);
        // Reported while the success panel was still hidden.
        EXPECT_EQ(Received("success"), std::vector<std::string>{"push_level_complete_data(" + std::to_string(c.level) + ")"});
        PlayerPrefs::Use(nullptr);
        world.Destroy(&Object("HUD"));
        Frames(1);
    }
}

TEST_F(Results, ALossCreditsNothingShowsTheFailPanelAndStopsTheClock) {
    IngameGui& gui = Play(3, 5, 42.0f, 20);
    // Time is stopped by hand first, so the scale of 1 checked below must come from the loss
    // itself.
    engine::Time::SetTimeScale(0.0f);
    Object("HUD").GetComponent<GameManager>()->game_lost_called();
    EXPECT_TRUE(Shown("fail"));
    EXPECT_FALSE(Shown("success"));
    EXPECT_FALSE(Shown("ingame_panel"));
    EXPECT_FALSE(Shown("vocals"));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("rank_value"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("1levels_unlocked"), 5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("first_time"), 1);

    // A clock update after the result must change nothing: the text and the recorded time keep 42
    // although time_remain is now 50.
    gui.time_remain = 50.0f;
    gui.update_time_gui();
    EXPECT_EQ(TextOf("clock"), "00:42");
    EXPECT_FLOAT_EQ(gui.time_taken_to_com_level, 42.0f);
}

TEST_F(Results, TheResultAsksForABannerAndAnInterstitial) {
    Play(2, 5, 30.0f, 1);
    // Requests made while the HUD was set up are dropped, because the check below compares the
    // whole list, in order.
    engine::AdMediator::Instance().ClearRequests();
    Win();
    EXPECT_EQ(engine::AdMediator::Instance().requests(),
              (std::vector<engine::AdRequest>{{"ShowBanner", ""}, {"ShowInterstitial", ""}}));
}

TEST_F(Results, PlayTimeIsWholeMinutesAndSeconds) {
    EXPECT_EQ(IngameGui::ResultTimeText(125.9f), "02:05");
    EXPECT_EQ(IngameGui::ResultTimeText(59.99f), "00:59");
    EXPECT_EQ(IngameGui::ResultTimeText(3600.0f), "60:00");
}

TEST_F(Results, TheFirstWinOfAFreshGameKeepsRankOneWithHalfABar) {
    PlayerPrefs::SetInt("rank_value", 0);
    PlayerPrefs::SetFloat("percentage", 0.25f);
    Play(1, 1, 60.0f, 3);
    Win();
    EXPECT_EQ(PlayerPrefs::GetInt("rank_value"), 4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("percentage"), 0.5f) << "the rank is saved with the rest of the result";
    EXPECT_EQ(PlayerPrefs::GetInt("current_rank"), 1);
}

// Every row but the fourth fits one formula. Take the need of the new rank (8 for rank 1, 16 for
// rank 2) and halve it; the bar is the points above that half, divided by it. So 6 points at rank
// 1 give (6 - 4) / 4 = 0.5, and 40 points at rank 2 give (40 - 8) / 8 = 4, which shows that the
// bar is not capped at 1.
TEST_F(Results, RankRisesAtMostOneStepPerCheck) {
    const struct {
        int points;
        int rank;
        int level;
        int newRank;
        float percentage;
    } cases[] = {
        {8, 1, 2, 2, 0.0f},   // 8 points leave rank 1
        {12, 2, 2, 2, 0.5f},  // rank 2 needs 16
        {40, 1, 2, 2, 4.0f},  // one step only, bar measured against rank 2
        {4, 1, 1, 1, 0.5f},   // first level with 4 points: half a bar
        {4, 1, 3, 1, 0.0f},   // elsewhere 4 points are exactly half of rank 1's need
        {6, 1, 3, 1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        PlayerPrefs::SetInt("rank_value", c.points);
        IngameGui& gui = MakeHud(c.level);
        PlayerPrefs::SetInt("current_rank", c.rank);
        // The saved values must be right as soon as SaveRank returns; the coroutine started
        // afterwards gets half a second to update the rank text.
        gui.SaveRank();
        EXPECT_EQ(PlayerPrefs::GetInt("current_rank"), c.newRank);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("percentage"), c.percentage);
        engine::StartCoroutine(gui, gui.check_for_rank());
        Seconds(0.5);
        EXPECT_EQ(TextOf("rank"), std::to_string(c.newRank)) << "the result screen shows the rank the player now holds";
        world.Destroy(&Object("HUD"));
        Frames(1);
    }
}

// Balances at the top of the int range stay there: no sum wraps to a negative balance.
TEST_F(Results, SumsAtTheIntLimitStayThere) {
    const struct {
        const char* name;
        const char* key;
        int level;  // the level won, first clear
        std::function<void(IngameGui&)> after;
    } cases[] = {
        {"level reward", "total_coins", 2, nullptr},
        {"rank points", "rank_value", 2, nullptr},
        {"instant powers of level 9", "Intant_Power_Kill", 9, nullptr},
        {"doubled coins", "total_coins", 2, [](IngameGui& gui) { gui.reward_video_add_coins(); }},
        {"share bonus", "total_coins", 2, [](IngameGui& gui) { gui.share_game(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IngameGui& gui = Play(c.level, c.level, 100.0f, 0);
        // This has to come after Play, which writes 10 to total_coins, and before Win, so that the
        // first addition already starts from the limit.
        PlayerPrefs::SetInt(c.key, INT_MAX);
        Win();
        if (c.after) c.after(gui);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), INT_MAX);
        PlayerPrefs::Use(nullptr);
        world.Destroy(&Object("HUD"));
        Frames(1);
    }
}

// The total goes 10 + 30 for the first clear = 40, + 30 for the doubling = 70, + 100 for sharing =
// 170. The result screen shows this match's coins only, so it stays 10 below: 60, then 160.
TEST_F(Results, DoublingThenSharingAddsToTheShownCoins) {
    IngameGui& gui = Play(2, 2, 100.0f, 0);
    Win();
    ASSERT_EQ(gui.level_coins, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 40);

    gui.reward_video_add_coins();
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 70);
    EXPECT_TRUE(Shown("doubled"));
    EXPECT_EQ(TextOf("double_text"), "60");
    EXPECT_EQ(TextOf("coins"), "60");
    gui.ok_pressed_doubled();
    EXPECT_FALSE(Shown("doubled"));

    gui.share_game();
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 170);
    EXPECT_EQ(TextOf("coins"), "160");
    EXPECT_EQ(PlayerPrefs::GetInt("share_us_propmt"), 1);
    EXPECT_FALSE(Shown("share_us"));
    EXPECT_TRUE(Shown("share_added"));
    EXPECT_TRUE(engine::Share::Recorded().empty());  // no share sheet off Android
    gui.ok_pressed_share_added_coins();
    EXPECT_FALSE(Shown("share_added"));
}

TEST_F(Results, RatePromptFollowsTheAnswerAndTheSelectedLevel) {
    const struct {
        int answer;
        int level;
        bool question;
        bool offer;
        bool share;
    } cases[] = {
        {1, 8, false, true, true},    // agreed before, a multiple of four
        {1, 6, false, false, false},  // agreed before, other levels hide both offers
        {-1, 6, true, false, true},   // never asked
        {0, 8, false, false, true},   // declined: nothing
        {1, 1, false, false, true},   // levels 1 and 2 never prompt
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " at level " << c.level);
        // The store is kept between these cases, so both settings are written again; otherwise the
        // previous row's answer would decide the prompt.
        PlayerPrefs::SetInt("yes_no_rate_us", c.answer);
        PlayerPrefs::SetInt("rate_us_pressed", 0);
        Play(c.level, 20, 100.0f, 10);
        Win();
        EXPECT_EQ(Shown("rate_check"), c.question);
        EXPECT_EQ(Shown("rate_us"), c.offer);
        EXPECT_EQ(Shown("share_us"), c.share);
        world.Destroy(&Object("HUD"));
        Frames(1);
    }
}

TEST_F(Results, AnsweringTheRateQuestion) {
    PlayerPrefs::SetInt("yes_no_rate_us", -1);
    IngameGui& gui = Play(8, 20, 100.0f, 10);
    Win();
    ASSERT_TRUE(Shown("rate_check"));
    // 7 is neither yes nor no: the question stays open and the saved answer stays -1.
    gui.yes_or_no(7);
    EXPECT_TRUE(Shown("rate_check"));
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us"), -1);

    Object("HUD").SendMessage("yes_or_no", 1);
    EXPECT_FALSE(Shown("rate_check"));
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us"), 1);
    EXPECT_TRUE(Shown("rate_us"));

    gui.yes_or_no(0);
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us"), 0);
}

TEST_F(Results, RateAndLinkButtonsOpenTheSharedAddresses) {
    Build(R"({"name": "cam", "tag": "MainCamera", "components": [{"type": "HudMessageProbe"}]})");
    IngameGui& gui = MakeHud(4);
    links::rate_us_link() = "https://example.org/rate";
    links::more_games_link() = "https://example.org/more";
    Object("rate_us").SetActive(true);

    // Both calls open the same address, but the first leaves the saved flag at 0, while
    // rate_us_pressed sets it to 1 and closes the offer.
    gui.simple_rate_us();
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us_pressed"), 0);
    gui.rate_us_pressed();
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us_pressed"), 1);
    EXPECT_FALSE(Shown("rate_us"));
    gui.more_game_pressed();
    gui.fb_link();
    EXPECT_EQ(engine::UrlOpener::Recorded(),
              (std::vector<std::string>{"https://example.org/rate", "https://example.org/rate", "https://example.org/more",
                                        links::fb_link()}));
    EXPECT_EQ(Received("cam"), std::vector<std::string>{"Click"});
}

TEST_F(Results, LeavingGoesThroughTheLoadingScreen) {
    const struct {
        const char* button;
        const char* message;
        bool fromLevel;
    } cases[] = {{"next_btn_pressed", "start_loading(main_menu)", true},
                 {"home_btn_pressed", "start_loading(main_menu)", false},
                 {"restart_btn_pressed", "start_loading_loaded", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MakeHud();
        engine::Time::SetTimeScale(0.0f);
        Object("HUD").SendMessage(c.button);
        EXPECT_TRUE(Shown("loading"));
        EXPECT_EQ(Received("loading"), std::vector<std::string>{c.message});
        // The flag is static and outlives the destroyed HUD. The first row leaves it true, so the
        // rows after it also show that it goes back to false.
        EXPECT_EQ(main_menu_1::coming_from_inner_scene, c.fromLevel);
        world.Destroy(&Object("HUD"));
        Frames(1);
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace
