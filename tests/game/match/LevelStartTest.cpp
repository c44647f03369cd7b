/*
 * Drives game_starter through the opening of a level. Waking it freezes time and, in mode 1,
 * creates the fighter and the level copy; the first frame switches on scene objects and asks for
 * adverts; start_the_game then lets play begin. The fixture builds a small scene by hand, and the
 * tests read the starter's fields, the advert requests and the log. Several of the values involved
 * are static and outlive a world, so they are reset around each test. Tests that start more than
 * one level destroy the old starter and step before making the next.
 */
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "engine/time/Time.h"
#include "game/combat/InputManager.h"
#include "game/match/FaderController.h"
#include "game/match/GameManager.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/array_start_pos.h"
#include "game/match/game_starter.h"
#include "game/progression/game_data.h"
#include "game/progression/main_menu_1.h"
#include "tests/game/match/LoadProbe.h"

using engine::AdMediator;
using engine::AdRequest;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::TouchPhase;

namespace levelstart {

// Stands in for the promotion component on the persistent advert object.
class PromotionProbe : public engine::Behaviour {
    ALLEY_COMPONENT(PromotionProbe, Behaviour)

public:
    // Counts the calls, so a test can tell a second look-up from the first.
    int lookUps = 0;
    void check_more_inst_images() { ++lookUps; }
};

ALLEY_TYPE(PromotionProbe)
void PromotionProbe::Describe(engine::Schema<PromotionProbe>& s) {
    // Game code does not know this test type, so it can reach the method only under the name
    // registered here.
    s.method("check_more_inst_images", &PromotionProbe::check_more_inst_images);
}

// The starter and the marker stand apart, so the fighter's position tells which of them placed it.
const glm::vec3 kStarterAt{3.0f, 0.0f, 1.0f};
const glm::vec3 kMarkerAt{5.0f, 0.0f, 0.0f};

class LevelStart : public controlstest::ControlsFixture {
protected:
    // The base set-up comes first because the rest builds on its world.
    void SetUp() override {
        ControlsFixture::SetUp();
        PromotionProbe::StaticType();
        LoadProbe::StaticType();
        PlayerPrefs::Use(nullptr);
        AdMediator::Instance().ClearRequests();
        GameManager::level_start_count = 0;
        main_menu_1::UpGradeBtnPressed = false;
        main_menu_1::coming_from_inner_scene = false;
        Select(1, 1);
        MakeStick();
        stick = GameObject::Find("JoyStick");
        // Switched off here so that a test can see the starter switch it on.
        stick->SetActive(false);
        for (const char* name : {"Fighter1", "Fighter2"}) {
            // Templates are sources for copies and stay out of searches: the case with an unset
            // fighter expects no object tagged Player, although both templates carry that tag.
            // Their copies get "(Clone)" added to the name.
            GameObject& fighter = world.CreateTemplate(name);
            fighter.SetTag("Player");
            fighters.push_back(&fighter);
        }
        level = &world.CreateTemplate("Level");
    }
    void TearDown() override {
        GameManager::level_start_count = 0;
        main_menu_1::UpGradeBtnPressed = false;
        main_menu_1::coming_from_inner_scene = false;
        ControlsFixture::TearDown();
    }

    // Both values live in the shared game_data instance, so they must be set before the starter
    // wakes and reads them.
    static void Select(int mode, int levelNo) {
        game_data::Instance()->ModeNo = mode;
        game_data::Instance()->level_no = levelNo;
    }

    // A start marker inside the level copy, as the street level carries.
    void GiveLevelAMarker() {
        GameObject& marker = world.CreateTemplate("StartMarker", &level->transform());
        // The level template keeps its default transform, so this local position is also the world
        // position the test expects of the fighter.
        marker.transform().SetLocalPosition(kMarkerAt);
        level->AddComponent<array_start_pos>().player_start_pos = &marker.transform();
    }

    // Starting from inactive makes a later Shown proof that something switched the object on.
    GameObject& Hidden(const std::string& name) {
        GameObject& go = world.CreateGameObject(name);
        go.SetActive(false);
        return go;
    }

    // The level's start-up object, woken once its references are in place; no list gives
    // the two fighters as elements 1 and 2.
    game_starter& MakeStarter(std::vector<engine::Ref<GameObject>> fighterList = {}) {
        GameObject& go = world.CreateGameObject("Starter");
        // The object stays inactive while it is filled in. On an active object the component would
        // wake as soon as it was added, with none of its references set.
        go.SetActive(false);
        go.transform().SetPosition(kStarterAt);
        game_starter& s = go.AddComponent<game_starter>();
        // Saved fighter numbers start at 1, so element 0 is a filler: number 2 picks fighters[1],
        // which is Fighter2. An empty argument selects this default, so a truly empty list cannot
        // be passed.
        s.FighterPlayers = fighterList.empty() ? std::vector<engine::Ref<GameObject>>{nullptr, fighters[0], fighters[1]}
                                               : fighterList;
        s.FightingLevel = level;
        s.JoyStick = stick;
        s.EnemyWaveSystem = &Hidden("WaveSystem");
        s.FightingCamera = &Hidden("FightCamera");
        s.vocals_sound = &Hidden("Vocals");
        s.level_start_panel = &Hidden("StartPanel");
        s.ingame_panel = &Hidden("IngamePanel");
        s.CanNotWinTextObj = &Hidden("CanNotWin");
        // Wakes the starter, so its creation work has already been done when the reference is
        // returned, before any Step.
        go.SetActive(true);
        return s;
    }

    // An unset reference counts as not shown. The object's own switch is read, whatever the state
    // of its parents.
    bool Shown(const engine::Ref<GameObject>& go) const { return go && go->activeSelf(); }
    bool StickUsable() const { return stick->GetComponent<Joy_Stick_Handler>()->Can_Use_Joystick; }
    const std::vector<AdRequest>& Ads() const { return AdMediator::Instance().requests(); }

    GameObject* stick = nullptr;
    std::vector<GameObject*> fighters;
    GameObject* level = nullptr;
};

TEST_F(LevelStart, StaysFrozenWithTheStickDeafUntilTheFirstTap) {
    game_starter& starter = MakeStarter();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(starter.level_start_panel));
    EXPECT_TRUE(Shown(starter.ingame_panel));
    EXPECT_FALSE(StickUsable());
    EXPECT_FALSE(stick->activeSelf()) << "the stick is switched on by the first frame";

    Step();
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_TRUE(Shown(starter.EnemyWaveSystem));
    EXPECT_TRUE(Shown(starter.FightingCamera));
    EXPECT_FALSE(Shown(starter.vocals_sound));
    // Taken after the first frame, when the stick is on, so the comparison below isolates the
    // effect of the touch.
    const glm::vec3 ringHome = Ring().transform().position();
    Finger(TouchPhase::Began, {700, 500});
    Finger(TouchPhase::Ended, {700, 500});
    EXPECT_EQ(Ring().transform().position(), ringHome) << "a touch before the tap moves nothing";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    starter.start_the_game();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(starter.level_start_panel));
    EXPECT_TRUE(Shown(starter.vocals_sound));
    EXPECT_TRUE(StickUsable());
    Finger(TouchPhase::Began, {700, 500});
    EXPECT_EQ(glm::vec2(Ring().transform().position()), glm::vec2(700, 500));

    engine::Time::SetTimeScale(0.0f);  // as a pause would
    starter.start_the_game();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a second tap is ignored";
    // The first tap hides the banner. The ignored second tap adds no further HideBanner, and level
    // 1 asks for no interstitial.
    EXPECT_EQ(Ads(), (std::vector<AdRequest>{{"ShowBanner", ""}, {"HideBanner", ""}}));
}

TEST_F(LevelStart, CreatesTheSavedFighterTheLevelAndTheInputHub) {
    struct Case {
        bool marker;
        glm::vec3 fighterAt;
    };
    // The case without a marker has to run first, because GiveLevelAMarker changes the level
    // template for the rest of the test.
    for (const Case& c : {Case{false, kStarterAt}, Case{true, kMarkerAt}}) {
        SCOPED_TRACE(c.marker ? "with a start marker" : "without a start marker");
        if (c.marker) GiveLevelAMarker();
        PlayerPrefs::SetInt("character_sel_1", 2);
        game_starter& starter = MakeStarter();
        ASSERT_TRUE(starter.player);
        EXPECT_EQ(starter.player->name, "Fighter2(Clone)");
        EXPECT_EQ(starter.player->transform().position(), c.fighterAt);
        EXPECT_TRUE(GameObject::Find("Level(Clone)"));
        EXPECT_EQ(world.FindObjectsOfType<InputManager>().size(), 1u);
        // The next pass searches by name and type again, so whatever this start created is
        // removed; a leftover hub would make the count 2.
        for (auto* go : {&starter.gameObject(), starter.player.get(), GameObject::Find("Level(Clone)"),
                         &world.FindObjectOfType<InputManager>()->gameObject()}) {
            world.Destroy(go);
        }
        // Destroyed objects go at the end of a frame, so one step must pass before the next
        // starter is made.
        Step();
    }
}

// A stored number that is no fighter of the list still starts the level with the first
// fighter, and the save is mended; a fighter the scene leaves unset creates none.
TEST_F(LevelStart, AStoredFighterPastTheListFallsBackToTheFirst) {
    struct Case {
        int saved;
        std::vector<engine::Ref<GameObject>> list;
        bool created;
        const char* line;  // the one log line
    };
    const Case cases[] = {
        {3, {}, true, "game_data:"},                  // past the end of the list
        {0, {}, true, "game_data:"},                  // the unused first element
        {-1, {}, true, "game_data:"},
        {1, {nullptr, nullptr}, false, "game_starter: no fighter"},  // an empty element
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Exactly one line is expected below, so lines from the previous case must go.
        engine::Log::Clear();
        PlayerPrefs::SetInt("character_sel_1", c.saved);
        // Cases with an empty list get the default of three elements, where 1 and 2 are valid
        // numbers. The list of two null references is not empty, so it is passed as it stands, and
        // number 1 meets an unset element.
        game_starter& starter = MakeStarter(c.list);
        Step();
        EXPECT_EQ(static_cast<bool>(starter.player), c.created);
        EXPECT_EQ(GameObject::FindWithTag("Player") != nullptr, c.created);
        // Numbers out of range are rewritten to 1. In the last case 1 was stored already and
        // stays, since the number itself is in range.
        EXPECT_EQ(PlayerPrefs::GetInt("character_sel_1"), 1);
        EXPECT_TRUE(GameObject::Find("Level(Clone)")) << "the rest of the start-up goes on";
        const auto& lines = engine::Log::Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
        // The last case creates no fighter, so there may be nothing to destroy.
        if (GameObject* player = starter.player.get()) world.Destroy(player);
        world.Destroy(&starter.gameObject());
        world.Destroy(GameObject::Find("Level(Clone)"));
        Step();
    }
}

TEST_F(LevelStart, OnlyTheStreetFightModeCreatesTheFighterAndLevelAndRingsTheBellOnlyOtherwise) {
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        Select(mode, 1);
        game_starter& starter = MakeStarter();
        engine::AudioSource& vocals = world.CreateGameObject("InGameVocals").AddComponent<engine::AudioSource>();
        starter.InGameVocals = &vocals;
        // 44100 samples at a rate of 44100 last a second, so the bell is still sounding when
        // isPlaying is asked right after the tap.
        starter.BellSound = std::make_shared<engine::AudioClip>("bell", 44100, std::vector<float>(44100, 0.25f));
        Step();
        starter.start_the_game();
        EXPECT_EQ(vocals.isPlaying(), mode != 1) << "the bell opens the other modes";
        EXPECT_EQ(static_cast<bool>(starter.player), mode == 1);
        EXPECT_EQ(GameObject::Find("Level(Clone)") != nullptr, mode == 1);
        // The fight camera belongs to mode 1 alone among these three, while the wave system comes
        // on in each of them.
        EXPECT_EQ(Shown(starter.FightingCamera), mode == 1);
        EXPECT_TRUE(Shown(starter.EnemyWaveSystem));
        if (starter.player) world.Destroy(starter.player.get());
        // Modes 2 and 3 make no level copy, so the search may come back empty.
        if (GameObject* copy = GameObject::Find("Level(Clone)")) world.Destroy(copy);
        for (InputManager* hub : world.FindObjectsOfType<InputManager>()) world.Destroy(&hub->gameObject());
        world.Destroy(&starter.gameObject());
        world.Destroy(&vocals.gameObject());
        Step();
    }
}

TEST_F(LevelStart, EveryLevelButTheFirstAsksForALumenInterstitialBeforeTheTap) {
    struct Case {
        int level;
        std::vector<AdRequest> expected;
    };
    const Case cases[] = {
        {1, {{"ShowBanner", ""}}},
        {2, {{"ShowBanner", ""}, {"ShowInterstitial", "lumen"}}},
        {13, {{"ShowBanner", ""}, {"ShowInterstitial", "lumen"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Select(1, c.level);
        // Requests collect in one shared mediator, so those of the previous case are dropped
        // before the starter wakes.
        AdMediator::Instance().ClearRequests();
        game_starter& starter = MakeStarter();
        EXPECT_TRUE(Ads().empty()) << "adverts wait for the first frame";
        Step();
        // Compares the whole list, so the order counts too: the banner is asked for before the
        // interstitial.
        EXPECT_EQ(Ads(), c.expected);
        world.Destroy(&starter.gameObject());
        Step();
    }
}

TEST_F(LevelStart, EverySecondLevelStartOfARunLooksThePromotionPicturesUpAgain) {
    GameObject& ads = world.CreateGameObject("AdsObject");
    ads.SetTag("ads_obj");
    world.DontDestroyOnLoad(ads);
    PromotionProbe& probe = ads.AddComponent<PromotionProbe>();
    std::vector<int> lookUpsAfterStart;
    for (int start = 1; start <= 4; ++start) {
        game_starter& starter = MakeStarter();
        // The starter has found the advert object by its tag on waking, before the first frame.
        EXPECT_EQ(starter.ads_obj.get(), &ads);
        Step();
        lookUpsAfterStart.push_back(probe.lookUps);
        world.Destroy(&starter.gameObject());
        Step();
    }
    // The counter goes 1, 2, 3, 4 over the four starts and the look-up comes at the even values,
    // so the totals after them are 0, 1, 1, 2.
    EXPECT_EQ(lookUpsAfterStart, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(GameManager::level_start_count, 4);
}

TEST_F(LevelStart, ALevelStartWithoutTheAdvertObjectStillCountsAndSkipsTheLookUp) {
    game_starter& starter = MakeStarter();
    // With 1 already counted, the coming frame makes it 2, the start at which a look-up would be
    // due. That is where a missing object matters.
    GameManager::level_start_count = 1;
    Step();
    EXPECT_FALSE(starter.ads_obj);
    EXPECT_EQ(GameManager::level_start_count, 2);
}

TEST_F(LevelStart, LevelThreeWarnsWhenTheSelectedFightersHealthUpgradeIsTooLow) {
    struct Case {
        int level;
        int health;  // -1: never saved
        bool hint;
    };
    // On level 3 a health of 2 is enough, while 0, 1 and an unsaved value bring the hint. The
    // other levels stay silent even with low health.
    const Case cases[] = {
        {3, -1, true}, {3, 0, true}, {3, 1, true}, {3, 2, false}, {3, 5, false},
        {1, 0, false}, {2, 1, false}, {4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", health " + std::to_string(c.health));
        // Fresh preferences for each case, so that -1 truly means no stored health.
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetInt("character_sel_1", 2);
        PlayerPrefs::SetInt("weapon_1_health", 5);  // another fighter's upgrade does not count
        if (c.health >= 0) PlayerPrefs::SetInt("weapon_2_health", c.health);
        Select(1, c.level);
        game_starter& starter = MakeStarter();
        Step();
        EXPECT_EQ(Shown(starter.CanNotWinTextObj), c.hint);
        world.Destroy(&starter.gameObject());
        if (starter.player) world.Destroy(starter.player.get());
        Step();
    }
}

TEST_F(LevelStart, TheUpgradeButtonReturnsToTheMenusFighterSelectionThroughTheLoadingPanel) {
    game_starter& starter = MakeStarter();
    GameObject& panel = Hidden("LoadingPanel");
    LoadProbe& loads = panel.AddComponent<LoadProbe>();
    // The panel is set after the starter has woken, since it is needed first when the button is
    // clicked.
    starter.LoadingPanel = &panel;
    Step();
    starter.UpGradeBtnClicked();
    EXPECT_TRUE(main_menu_1::UpGradeBtnPressed);
    EXPECT_TRUE(main_menu_1::coming_from_inner_scene);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(loads.scenes, std::vector<std::string>{"main_menu"});
    // The level was still frozen at 0; leaving it so would carry a stopped clock into the menu.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelStart, AnIntroCutsceneStartsTheMatchWithoutPanelOrAdverts) {
    game_starter& starter = MakeStarter();
    Step();
    // Drops the banner request of the first frame, so the empty list below shows that the
    // cutscene's way in asks for nothing, not even to hide a banner.
    AdMediator::Instance().ClearRequests();
    GameObject& fader = world.CreateGameObject("Fader");
    FaderController& controller = fader.AddComponent<FaderController>();
    GameObject& cutscene = world.CreateGameObject("Cutscene");
    controller._GameStarter = &starter;
    controller.CutSCene = &cutscene;
    controller.JoyStick = stick;
    controller.EnemyWaveSystem = starter.EnemyWaveSystem;
    controller.ingAMEpANEL = starter.ingame_panel;
    controller.Camera_OBJ = &Hidden("CutsceneCamera");
    // The first frame switched the stick on, and the panel came on at waking. Both are turned off
    // again so that the fader's message has to bring them back.
    stick->SetActive(false);
    starter.ingame_panel->SetActive(false);

    fader.SendMessage("DOStarterThings");
    EXPECT_FALSE(cutscene.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(StickUsable());
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_TRUE(Shown(starter.ingame_panel));
    EXPECT_TRUE(Shown(controller.Camera_OBJ));
    EXPECT_TRUE(Shown(starter.vocals_sound));
    EXPECT_TRUE(Ads().empty());
    // A separate message ends the fader: it switches off its own object.
    fader.SendMessage("OFFADER");
    EXPECT_FALSE(fader.activeSelf());
}

}  // namespace levelstart
