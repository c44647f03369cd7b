/*
 * Drives the in-match HUD through direct calls and through messages sent by name, then checks what
 * the player would see and what is saved. The HUD tests build one with MakeHud, move time on with
 * Frames or Seconds, and read texts, images, panels, PlayerPrefs and the messages caught by probe
 * objects. Time scale, PlayerPrefs and the ad mediator are shared state, so starting values are
 * set before the call under test. The tutorial and the hint marker are checked last, on small
 * objects of their own.
 */
#include "HudFixture.h"
#include "engine/core/Transform.h"
#include "engine/services/AdMediator.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/IFighterHud.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/hint_mover.h"
#include "game/match/tutorial.h"

using engine::GameObject;
using engine::PlayerPrefs;
using hudtest::HudFixture;

namespace {

using Hud = HudFixture;

// Fractions are cut, not rounded, so 59.6 still reads 00:59. Minutes do not roll over into hours:
// 3725.2 is 62 * 60 + 5 and reads 62:05. The text loses the fraction, but time_taken_to_com_level
// keeps it.
TEST_F(Hud, ClockShowsTheWholeSecondsAsMinutesAndSeconds) {
    IngameGui& gui = MakeHud();
    const struct {
        float t;
        const char* shown;
    } cases[] = {{0.0f, "00:00"},   {75.4f, "01:15"},  {59.6f, "00:59"},  {60.0f, "01:00"},    {119.7f, "01:59"},
                 {120.0f, "02:00"}, {600.0f, "10:00"}, {2.5f, "00:02"},   {3725.2f, "62:05"}};
    for (const auto& c : cases) {
        gui.time_remain = c.t;
        gui.update_time_gui();
        EXPECT_EQ(TextOf("clock"), c.shown) << c.t;
        EXPECT_FLOAT_EQ(gui.time_taken_to_com_level, c.t);
    }
}

TEST_F(Hud, PauseFreezesPlayAndAsksForAdvertsResumeUndoesIt) {
    IngameGui& gui = MakeHud();
    auto& stick = *Object("stick").GetComponent<Joy_Stick_Handler>();
    // The stick is made usable first, so that the check after the pause sees it being switched
    // off.
    stick.Can_Use_Joystick = true;
    auto& ads = engine::AdMediator::Instance();
    ads.ClearRequests();

    Object("HUD").SendMessage("game_pause");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("pause_panel"));
    EXPECT_FALSE(Shown("vocals"));
    EXPECT_FALSE(stick.Can_Use_Joystick);
    EXPECT_EQ(ads.requests(), (std::vector<engine::AdRequest>{{"ShowBanner", ""}, {"ShowInterstitial", ""}}));

    gui.resume_pressed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("pause_panel"));
    EXPECT_TRUE(Shown("vocals"));
    EXPECT_TRUE(stick.Can_Use_Joystick);
    EXPECT_EQ(ads.requests().back(), (engine::AdRequest{"HideBanner", ""}));
}

// Closing help has two outcomes: play resumes if help was opened from play, but with the pause
// panel underneath, time must stay at 0 until resume_pressed.
TEST_F(Hud, ClosingHelpReturnsToWhereThePlayerOpenedIt) {
    IngameGui& gui = MakeHud();
    gui.open_help_panel();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gui.resume_help();
    EXPECT_FALSE(Shown("help_panel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "help opened from play resumes play";

    gui.game_pause();
    gui.open_help_panel();
    gui.resume_help();
    EXPECT_FALSE(Shown("help_panel"));
    EXPECT_TRUE(Shown("pause_panel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "help opened from the pause panel leaves the game paused";
    gui.resume_pressed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

struct CoolDownCase {
    const char* press;
    const char* overlay;
    const char* powerTag;
    float seconds;
};

// GoogleTest finds this overload by its name and parameter type and uses it to describe the
// failing case, instead of dumping the struct's bytes.
void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << c.overlay << ", " << c.seconds << " s"; }

class HudCoolDown : public HudFixture, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(HudCoolDown, OverlayEmptiesOnPlayTimeAndStopsWhilePaused) {
    const CoolDownCase& c = GetParam();
    IngameGui& gui = MakeHud();
    Build(std::string(R"({"name": "power", "tag": ")") + c.powerTag + R"(", "components": [{"type": "HudMessageProbe"}]})");
    engine::Image& overlay = ImageOf(c.overlay);
    // The scene's overlays start empty: the first frame made them see-through.
    EXPECT_EQ(overlay.color.a, 0.0f);
    EXPECT_FALSE(overlay.raycastTarget);

    Object("HUD").SendMessage(c.press);
    EXPECT_EQ(Received("power"), std::vector<std::string>{"Start_Work"});
    EXPECT_TRUE(overlay.raycastTarget);
    EXPECT_FLOAT_EQ(overlay.color.a, 0.5f);
    EXPECT_FLOAT_EQ(overlay.fillAmount(), 1.0f);

    // Half the time should leave half the fill: 3.5 of 7 seconds for the hurricane, 6 of 12 for
    // the sword. The 3 seconds spent paused must not count, hence the exact comparison with
    // halfway. The next steps bracket the end: 0.1 s before it the overlay still blocks touches,
    // 0.1 s after it the overlay is empty and lets them through.
    Seconds(c.seconds / 2);
    const float halfway = overlay.fillAmount();
    EXPECT_NEAR(halfway, 0.5f, 0.01f);
    gui.game_pause();
    Seconds(3.0);
    EXPECT_EQ(overlay.fillAmount(), halfway);
    gui.resume_pressed();

    Seconds(c.seconds / 2 - 0.1);
    EXPECT_GT(overlay.fillAmount(), 0.0f);
    EXPECT_TRUE(overlay.raycastTarget);
    Seconds(0.2);
    EXPECT_EQ(overlay.fillAmount(), 0.0f);
    EXPECT_EQ(overlay.color.a, 0.0f);
    EXPECT_FALSE(overlay.raycastTarget);
    // The overlay name picks the waiting flag that belongs to this power. Wrapping the literal in
    // std::string compares the characters; two plain char pointers would compare addresses.
    EXPECT_FALSE(c.overlay == std::string("hurricane") ? gui.is_Waiting_For_Hurricane : gui.is_Waiting_For_Sword);
}

INSTANTIATE_TEST_SUITE_P(Powers, HudCoolDown,
                         ::testing::Values(CoolDownCase{"Refresh_Hurricane", "hurricane", "Time_Controller", 7.0f},
                                           CoolDownCase{"Refresh_Sword", "sword", "Time_Controller_sword", 12.0f}),
                         [](const auto& info) { return std::string(info.param.overlay); });

// The level's item controller with the given kits and powers, and a hurt fighter.
class HudItems : public HudFixture {
protected:
    // The counts are saved before the item controller is built, and one frame runs so the new
    // components can start. Health is written after that frame, so the test begins at 80 of 100
    // whatever the first frame did to it.
    HealthSystem& Setup(int medics, int powers) {
        PlayerPrefs::SetInt("Player_Medic", medics);
        PlayerPrefs::SetInt("Intant_Power_Kill", powers);
        Build(R"({"name": "Hero", "tag": "Player", "components": [{"type": "HealthSystem", "fields": {"MaxHp": 100}}]})");
        Build(R"({"name": "items", "tag": "store_item_controller", "components": [{"type": "store_item_controller"}]})");
        MakeHud();
        Frames(1);
        HealthSystem& health = *Object("Hero").GetComponent<HealthSystem>();
        health.MaxHp = 100;
        health.CurrentHp = 80;
        return health;
    }
};

TEST_F(HudItems, MedicKitHealsCappedThenOpensTheStore) {
    HealthSystem& health = Setup(1, 0);
    IngameGui& gui = *Object("HUD").GetComponent<IngameGui>();
    // The one kit is used up, and healing from 80 stops at MaxHp instead of going past it.
    gui.medic_presssed();
    EXPECT_EQ(health.CurrentHp, health.MaxHp);
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 0);
    EXPECT_EQ(gui.total_medic_packs, 0);
    EXPECT_FALSE(Shown("store_panel"));

    health.CurrentHp = 50;
    // With no kit left the same button heals nothing and opens the store; the saved count stays at
    // 0 and does not turn negative.
    gui.medic_presssed();
    EXPECT_EQ(health.CurrentHp, 50);
    EXPECT_TRUE(Shown("store_panel"));
    EXPECT_FALSE(Shown("vocals"));
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 0);

    gui.back_of_store_ingame();
    EXPECT_FALSE(Shown("store_panel"));
    EXPECT_TRUE(Shown("vocals"));
}

TEST_F(HudItems, InstantPowerFiresTheEffectThenOpensTheStore) {
    Setup(0, 1);
    IngameGui& gui = *Object("HUD").GetComponent<IngameGui>();
    gui.intant_power_btn_pressed();
    EXPECT_EQ(Received("power_fx"), std::vector<std::string>{"StartCurrent"});
    EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), 0);
    EXPECT_FALSE(Shown("store_panel"));

    gui.intant_power_btn_pressed();
    // Received keeps the messages of the first press, so a size of 1 means that the second press
    // sent no effect.
    EXPECT_EQ(Received("power_fx").size(), 1u);
    EXPECT_TRUE(Shown("store_panel"));
}

TEST_F(Hud, ItemCountersShowTheCountsTheyAreGiven) {
    // The extra fields point the three counters at texts the fixture already has: powers at clock,
    // kits at time, kicks at kills. The arguments 3, 0 and 12 follow that order, and zero is shown
    // as 0, not as an empty text.
    IngameGui& gui = MakeHud(1, R"("power_count": "#clock/Text", "medi_kit_count": "#time/Text", "Butt_Kick_Text": "#kills/Text")");
    gui.set_items_gui_values(3, 0, 12);
    EXPECT_EQ(TextOf("clock"), "3");
    EXPECT_EQ(TextOf("time"), "0");
    EXPECT_EQ(TextOf("kills"), "12");
    EXPECT_EQ(gui.total_Butt_Kicks, 12);
}

TEST_F(Hud, TogglesFlipTheSavedFlagsAndTellTheirButtons) {
    PlayerPrefs::SetString("Music", "yes");
    PlayerPrefs::SetString("Sound", "no");
    Build(R"({"name": "cam", "tag": "MainCamera", "components": [{"type": "HudMessageProbe"}]})");
    GameObject& button = Build(R"({"name": "toggle", "components": [{"type": "HudMessageProbe"}]})");
    IngameGui& gui = MakeHud();
    // In the saved flag "yes" means muted, so music starts muted here while sound starts switched
    // on.
    EXPECT_TRUE(gui.isMusicMute);

    Object("HUD").SendMessage("music_clicked", engine::Ref<GameObject>(&button));
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "no");
    gui.music_clicked(&button);
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "yes");

    // The sound flag is stored apart from the music flag, and its button gets sprite_swap2 where
    // the music button gets sprite_swap.
    gui.sound_clicked(&button);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "yes");
    gui.sound_clicked(&button);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "no");

    EXPECT_EQ(Received("cam"), (std::vector<std::string>{"Click", "Click"}));  // the sound toggle is silent
    EXPECT_EQ(Received("toggle"), (std::vector<std::string>{"sprite_swap", "sprite_swap", "sprite_swap2", "sprite_swap2"}));
}

TEST_F(Hud, BossBarHidesTwoSecondsAfterReachingZero) {
    IngameGui& gui = MakeHud();
    gui.ShowBossHealthBar();
    gui.UpdateBossHealthBar(0.25f);
    EXPECT_FLOAT_EQ(ImageOf("boss_fill").fillAmount(), 0.25f);
    // Waiting longer than the two-second delay at a quarter of health shows that the bar hides
    // because of zero, not because of time.
    Seconds(3.0);
    EXPECT_TRUE(Shown("boss_bar"));

    Object("HUD").SendMessage("UpdateBossHealthBar", 0.0f);
    Seconds(1.9);
    EXPECT_TRUE(Shown("boss_bar"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("boss_bar"));
}

TEST_F(Hud, FighterSequencesHideAndRestoreTheFightButtons) {
    MakeHud();
    GameObject& hud = Object("HUD");
    hud.SendMessage("Remove_Ui_Buttons");
    EXPECT_FALSE(Shown("hit"));
    EXPECT_FALSE(Shown("defend"));
    hud.SendMessage("Make_Ui_Buttons_True");
    EXPECT_TRUE(Shown("hit"));
    EXPECT_TRUE(Shown("defend"));
    hud.SendMessage("make_controls_false");
    EXPECT_FALSE(Shown("controls"));
}

TEST_F(Hud, TheFighterFindsItsPanelsAndCameraThroughTheHud) {
    MakeHud();
    // The HUD is looked up by its interface, and the pointers are compared with the scene objects
    // themselves, so an equal-looking copy would fail.
    const IFighterHud* hud = Object("HUD").GetComponent<IFighterHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->StorePanel(), &Object("store_panel"));
    EXPECT_EQ(hud->OtherCamera(), &Object("other_cam"));
    EXPECT_EQ(hud->HitButton(), &Object("hit"));
    EXPECT_EQ(hud->DefendButton(), &Object("defend"));
}

TEST_F(Hud, GunHudSwitchesTheStickTouchability) {
    IngameGui& gui = MakeHud(1, R"("bullets": "#clock/Text", "reload_btn": "#power_fx")");
    gui.reload_btn_active();
    EXPECT_FALSE(ImageOf("ring").raycastTarget);
    EXPECT_FALSE(ImageOf("knob").raycastTarget);
    gui.display_bullets(7);
    EXPECT_EQ(TextOf("clock"), "7");
    EXPECT_TRUE(ImageOf("ring").raycastTarget);
    EXPECT_TRUE(ImageOf("knob").raycastTarget);

    gui.reload_btn_pressed();
    // With the reload object switched off, showing 6 bullets does not make the ring touchable,
    // unlike showing 7 above.
    Object("power_fx").SetActive(false);
    gui.display_bullets(6);
    EXPECT_FALSE(ImageOf("ring").raycastTarget);
}

TEST_F(Hud, TutorialPanelShowsOnlyOnAFreshInstallation) {
    const struct {
        int tut;
        bool shown;
        int after;
    } cases[] = {{0, true, 1}, {1, false, 1}, {5, false, 5}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("tut", c.tut);
        GameObject& panel = Build(R"({"name": "move_tut", "active": false})");
        GameObject& root = Build(R"({"name": "tut", "components": [{"type": "tutorial"}]})");
        // The panel is assigned before the first frame, since that frame is when the tutorial
        // reads the saved step and decides. Only step 0 shows the panel, and it moves the step on
        // to 1.
        root.GetComponent<tutorial>()->move_tut_panel = &panel;
        Frames(1);
        EXPECT_EQ(panel.activeSelf(), c.shown) << c.tut;
        EXPECT_EQ(PlayerPrefs::GetInt("tut"), c.after) << c.tut;
        world.Destroy(&panel);
        world.Destroy(&root);
        Frames(1);
    }
}

TEST_F(Hud, TutorialStepsSaveTheirProgress) {
    GameObject& shoot = Build(R"({"name": "shoot_tut"})");
    auto& tut = *Build(R"({"name": "tut", "components": [{"type": "tutorial"}]})").GetComponent<tutorial>();
    tut.shoot_tut_panel = &shoot;
    tut.shoot_tut();
    EXPECT_EQ(PlayerPrefs::GetInt("tut"), 4);
    tut.complete_tut();
    EXPECT_EQ(PlayerPrefs::GetInt("tut"), 5);
    EXPECT_FALSE(shoot.activeSelf());
}

TEST_F(Hud, HintMarkerFliesToItsTargetAndVanishesThere) {
    GameObject& target = Build(R"({"name": "enemy", "transform": {"position": [3, 0, 0]}})");
    GameObject& marker = Build(R"({"name": "marker", "components": [{"type": "hint_mover", "fields": {"speed": 6}}]})");
    engine::Ref<GameObject> alive = &marker;
    marker.SendMessage("get_enemy_obj", engine::Ref<GameObject>(&target));
    // At speed 6 the marker covers 1.5 of the 3 units in 0.25 s and needs 0.5 s for all of them,
    // so it must be gone after 0.6 s in total. The tolerance allows for about one frame of flight,
    // 0.1 units at 60 frames a second. The Ref turns false once the object is destroyed, which a
    // plain reference could not tell.
    Seconds(0.25);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(marker.transform().position().x, 1.5f, 0.11f);
    Seconds(0.35);
    EXPECT_FALSE(alive);

    // A marker that was never given a target does not wait for one; it is gone after a single
    // frame.
    GameObject& lost = Build(R"({"name": "lost", "components": [{"type": "hint_mover", "fields": {"speed": 6}}]})");
    alive = &lost;
    Frames(1);
    EXPECT_FALSE(alive);
}

}  // namespace
