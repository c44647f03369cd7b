// The shipped menu's settings, rate and share panels: the toggles flip their saved flag
// and picture, the sliders save a volume held to 0..1 that every audio source obeys,
// both survive a restart of the game on the same saved values, the link buttons open
// their pages through the safe opener, the share text goes to the share service with a
// notice on screen, and the buttons click.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/services/Share.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/effects/GameManager1.h"
#include "game/effects/music_sound_on_off.h"
#include "game/progression/game_data.h"
#include "game/progression/links.h"
#include "game/progression/main_menu_1.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/ChildPath.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The path starts below MainMenuCanvas, because At searches from that object.
constexpr const char* kWindow = "SettingsPanel/Window";

// Every test starts in the loaded main menu with its settings open. Press and Slide act on the
// controls and run a frame, then the tests read the saved values, the pictures and the null audio
// device. The world sits behind a pointer so that Restart can destroy it and build another within
// one test.
class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(*world);
        device = &engine::AudioSystem::UseNullDevice();
        // This flag, the recorded links and shares and the configured links belong to classes, not
        // to the world. They would carry over from an earlier test, so they are reset before the
        // menu loads.
        main_menu_1::coming_from_inner_scene = false;
        PlayerPrefs::SetInt("language_selected", 1);
        engine::UrlOpener::ClearRecorded();
        engine::Share::ClearRecorded();
        links::ResetToConfigured();
        Load();
    }
    void TearDown() override {
        // Puts back the state that outlives the world, including a store that a test has
        // installed.
        PlayerPrefs::Use(nullptr);
        links::ResetToConfigured();
        ClearEnemyRegistry();
    }

    void Load(const char* scene = "main_menu") {
        world->scenes().LoadSceneNow(scene);
        Step(3);
        // The settings are opened through the menu's own handler after three frames. Any other
        // scene has no such menu and is just loaded.
        if (std::string(scene) == "main_menu") GameObject::Find("MainMenuCanvas")->GetComponent<main_menu_1>()->setting_btn_pressed();
        Step();
    }
    // Quits the game and starts it again on the same saved values.
    void Restart(const std::filesystem::path& store) {
        // The old world goes while its store is still in place, then the store is let go so that
        // the same file can be opened anew. The new store is installed before Load, so the menu
        // starts on the values read from the file.
        world.reset();
        PlayerPrefs::Use(nullptr);
        world = std::make_unique<engine::World>();
        PrepareShippedSceneWorld(*world);
        PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>(store));
        // The device is requested again, so that the pointer and its play counts belong to the
        // restarted game.
        device = &engine::AudioSystem::UseNullDevice();
        Load();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60.0);
    }
    GameObject& At(const std::string& path) {
        GameObject* canvas = GameObject::Find("MainMenuCanvas");
        // An absent canvas and an absent child end in the same exception, so callers can use the
        // result without a check.
        GameObject* found = canvas ? FindChildPath(*canvas, path) : nullptr;
        if (!found) throw std::runtime_error("no " + path);
        return *found;
    }
    void Press(const std::string& path) {
        At(path).GetComponent<engine::Button>()->onClick.Invoke(path);
        Step();
    }
    void Slide(const std::string& which, float value) {
        // The value is passed on as given, even outside 0..1, so that holding it to the range is
        // left to the code under test.
        At(std::string(kWindow) + "/" + which).GetComponent<engine::Slider>()->SetValue(value);
        Step();
    }
    // The OFF and ON pictures are read separately. A toggle that shows both or neither is then
    // caught by checking the two.
    bool Muted(const char* toggle) { return At(std::string(kWindow) + "/" + toggle + "/OFF").activeSelf(); }
    bool Shown(const char* toggle) { return At(std::string(kWindow) + "/" + toggle + "/ON").activeSelf(); }
    // The count runs on through a test, so callers note it before a press and compare the
    // difference.
    int Clicks() const { return device->CountPlays("ui_click"); }

    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(SettingsPanel, EachToggleFlipsItsFlagAndPictureAndTwiceComesBack) {
    struct Toggle {
        const char* button;
        const char* key;
        bool clicks;
    };
    for (const Toggle t : {Toggle{"Music", "Music", true}, Toggle{"Sound", "Sound", false}}) {
        SCOPED_TRACE(t.button);
        // The flag reads the opposite way from its name: "no" goes with the ON picture, and "yes"
        // means that the music or sound is muted.
        EXPECT_EQ(PlayerPrefs::GetString(t.key), "no");
        EXPECT_TRUE(Shown(t.button));
        EXPECT_FALSE(Muted(t.button));
        const int clicks = Clicks();
        Press(std::string(kWindow) + "/" + t.button);
        EXPECT_EQ(PlayerPrefs::GetString(t.key), "yes");
        EXPECT_TRUE(Muted(t.button));
        EXPECT_FALSE(Shown(t.button));
        EXPECT_EQ(Clicks(), clicks + (t.clicks ? 1 : 0)) << "the sound toggle alone is silent";
        Press(std::string(kWindow) + "/" + t.button);
        EXPECT_EQ(PlayerPrefs::GetString(t.key), "no");
        EXPECT_TRUE(Shown(t.button));
    }
}

TEST_F(SettingsPanel, ASliderSavesItsVolumeHeldToTheRangeAndSetsTheClassWideVolume) {
    struct Move {
        const char* slider;
        const char* key;
        // Points at the class-wide volume the slider should set, so one loop can check both
        // sliders.
        float* volume;
        float to, saved;
    };
    const Move moves[] = {
        {"MusicVolume", "music_value", &GameManager1::music_volume, 0.8f, 0.8f},
        {"MusicVolume", "music_value", &GameManager1::music_volume, -0.5f, 0.0f},
        {"SoundVolume", "sound_value", &GameManager1::sound_volume, 0.25f, 0.25f},
        {"SoundVolume", "sound_value", &GameManager1::sound_volume, 1.7f, 1.0f},
    };
    // With nothing saved yet, the music slider stands at 0.5.
    EXPECT_FLOAT_EQ(At(std::string(kWindow) + "/MusicVolume").GetComponent<engine::Slider>()->value(), 0.5f);
    // Values inside the range are kept, -0.5 is saved as 0 and 1.7 as 1. The saved value and the
    // class-wide volume must agree after each move.
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.slider) + " to " + std::to_string(m.to));
        Slide(m.slider, m.to);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(m.key), m.saved);
        EXPECT_FLOAT_EQ(*m.volume, m.saved);
    }
    // The last move left the sound volume at 1, so reading 0.4 from the camera's source shows that
    // it followed this move.
    Slide("SoundVolume", 0.4f);
    EXPECT_FLOAT_EQ(GameObject::FindWithTag("MainCamera")->GetComponent<engine::AudioSource>()->volume(), 0.4f)
        << "the menu's UI sounds follow at once";
}

TEST_F(SettingsPanel, TogglesAndVolumesSurviveARestartAndTheLevelObeysThem) {
    prefs_test::TempDir dir;
    const std::filesystem::path store = dir.Path() / "prefs.sqlite";
    // The file store replaces the one from SetUp and starts out empty. The language is therefore
    // saved again, and the menu is loaded again to work on the new store.
    PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>(store));
    PlayerPrefs::SetInt("language_selected", 1);
    Load();
    Press(std::string(kWindow) + "/Music");
    Press(std::string(kWindow) + "/Sound");
    // The two volumes differ, so a mix-up of their keys would show after the restart.
    Slide("MusicVolume", 0.9f);
    Slide("SoundVolume", 0.2f);

    Restart(store);
    EXPECT_TRUE(Muted("Music"));
    EXPECT_TRUE(Muted("Sound"));
    EXPECT_FLOAT_EQ(At(std::string(kWindow) + "/MusicVolume").GetComponent<engine::Slider>()->value(), 0.9f);
    EXPECT_FLOAT_EQ(At(std::string(kWindow) + "/SoundVolume").GetComponent<engine::Slider>()->value(), 0.2f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.9f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.2f);

    game_data::Instance()->ModeNo = 1;
    world->scenes().LoadSceneNow("1");
    Step(2);
    const engine::AudioSource* music = GameObject::Find("InGameMusic")->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    EXPECT_FLOAT_EQ(GameObject::Find("CrowdVoiceOvers")->GetComponent<engine::AudioSource>()->volume(), 0.2f);
    // Looks at the volume the device was given when the track started, not just at the one held by
    // the source.
    EXPECT_FLOAT_EQ(device->LastPlayOf("music_street_fight")->volume, 0.9f) << "the music plays at the saved volume";
}

TEST_F(SettingsPanel, TheLinkButtonsOpenTheirPagesThroughTheSafeOpenerAndClick) {
    struct Link {
        const char* button;
        std::string page;
    };
    // The links are read after SetUp has loaded the menu, so these are the pages that the menu has
    // set.
    const Link buttons[] = {
        {"SettingsPanel/Window/Rate", links::rate_us_link()},
        {"SettingsPanel/Window/Privacy", links::privacy_link()},
        {"SettingsPanel/Window/Facebook", links::fb_link()},
    };
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the link begins with https.
    ASSERT_EQ(links::rate_us_link().rfind("https://", 0), 0u) << "the menu's link set ran";
    for (const Link& l : buttons) {
        SCOPED_TRACE(l.button);
        engine::UrlOpener::ClearRecorded();
        const int clicks = Clicks();
        Press(l.button);
        // A list of exactly one page also rules out a second opening by the same press.
        EXPECT_EQ(engine::UrlOpener::Recorded(), std::vector<std::string>{l.page});
        EXPECT_EQ(Clicks(), clicks + 1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us_pressed"), 1);
}

TEST_F(SettingsPanel, TheRateButtonTurnsIntoMoreGamesAfterANoToRating) {
    struct Answer {
        int yes_no_rate_us;
        const char* label;
        std::string page;
    };
    // An answer of 1 keeps the label RATE US and its page. An answer of 0 changes both the label
    // and the page to more games.
    for (const Answer& a : {Answer{1, "RATE US", links::rate_us_link()}, Answer{0, "MORE GAMES", links::more_games_link()}}) {
        SCOPED_TRACE(a.label);
        // The answer is saved before the panel is switched on, and the panel goes off at the end
        // of each turn, so the second answer is met by a new opening.
        PlayerPrefs::SetInt("yes_no_rate_us", a.yes_no_rate_us);
        GameObject& panel = At("RateUsPanel");
        panel.SetActive(true);
        Step();
        EXPECT_EQ(At("RateUsPanel/Window/Rate/Label").GetComponent<engine::Text>()->text, a.label);
        engine::UrlOpener::ClearRecorded();
        const int clicks = Clicks();
        Press("RateUsPanel/Window/Rate");
        EXPECT_EQ(engine::UrlOpener::Recorded(), std::vector<std::string>{a.page});
        EXPECT_EQ(Clicks(), clicks + 1);
        panel.SetActive(false);
    }
}

TEST_F(SettingsPanel, SharingSendsTheShareTextAndSaysSoOnScreenForAWhile) {
    At("SharePanel").SetActive(true);
    Step();
    GameObject& notice = At("SharePanel/Window/ShareNotice");
    EXPECT_FALSE(notice.activeSelf());
    const int clicks = Clicks();
    Press("SharePanel/Window/Share");
    // Stops the test if nothing was shared, because front() on an empty list is undefined.
    ASSERT_EQ(engine::Share::Recorded().size(), 1u);
    const engine::ShareRequest& shared = engine::Share::Recorded().front();
    EXPECT_EQ(shared.title, links::share_title());
    EXPECT_EQ(shared.subject, "Real awesome game");
    EXPECT_EQ(shared.text, "Try this game as a challenge " + links::rate_us_link());
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(Clicks(), clicks + 1);
    // 200 frames at 60 a second are about 3.3 seconds of game time.
    Step(200);
    EXPECT_FALSE(notice.activeSelf()) << "the notice goes after a few seconds";
}

}  // namespace
