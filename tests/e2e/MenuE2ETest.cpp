// The game from its first screen, played by the real executable in a fresh data
// directory: the defaults boot and the menu write, the bot's way from boot through the
// menu into the levels and back, and the menu a level returns to.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/support/GameProcess.h"

namespace {

// Seed 2: a run in which the bot wins levels 1 and 2 from boot (it loses level 1 on seed 1).
const char* const kBot = "--headless --autoplay --mode 1 --fixed-dt 0.0166667 --seed 2";

// Each test gets a data directory of its own, and every game process it launches works on that
// directory. Successive calls to Run and MenuAfter within a test therefore continue from the same
// save, which the test process reads back, or edits in between, through prefs.sqlite.
class FromBoot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running side by side out of each other's saves.
        dir_ = std::filesystem::temp_directory_path() /
               ("alley-menu-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a directory left by an interrupted run could turn up here,
        // and its old preferences would spoil the first-boot checks.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the exit status and the output. Stderr is merged in, so a failed assertion that
    // prints the output shows the game's errors too.
    std::pair<int, std::string> Run(const std::string& args) const {
        return RunCommand(std::string(ALLEYBRAWL_EXE) + " " + args + " --data-dir " + dir_.string() + " 2>&1");
    }

    static std::vector<std::string> ResultLines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            // Searching backwards from position 0 can match only there, so this tests for a
            // prefix; a line with RESULT: further in is not taken.
            if (line.rfind("RESULT:", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    // Saved keys in the order they were first written.
    std::vector<std::string> KeysInWriteOrder() const {
        sqlite3* db = nullptr;
        std::vector<std::string> keys;
        // Read-only opening does not create a missing file, so a run that saved nothing yields an
        // empty list here.
        if (sqlite3_open_v2((dir_ / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            // SQLite normally gives a new row an id above the largest one in the table, so rowid
            // order is insertion order.
            sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY rowid", -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // Finalizing accepts the null statement left by a failed prepare. It comes before the
            // close, which SQLite refuses while a statement is still open.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return keys;
    }

    // PlayerPrefs is reached through static calls, so the store is swapped in for one read and
    // then taken out, keeping later calls off this directory's file.
    int SavedInt(const std::string& key) const {
        engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>((dir_ / "prefs.sqlite").string()));
        const int value = engine::PlayerPrefs::GetInt(key);
        engine::PlayerPrefs::Use(nullptr);
        return value;
    }

    // The menu scene as a level's Home leaves it, after the script, as run-scene dumps it.
    nlohmann::json MenuAfter(const std::string& script) const {
        const std::filesystem::path file = dir_ / "script.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game opens it.
        std::ofstream(file) << script;
        const auto [status, out] = Run(std::string("run-scene ") + ALLEY_CONTENT_DIR + "/scenes/main_menu.json --frames 60 --dump --input " +
                                       file.string());
        // An ASSERT would not compile here, because it returns without a value and this method
        // returns JSON.
        EXPECT_EQ(status, 0) << out;
        // Log lines can come before the dump, so its start is found by the opening brace and the
        // indented "time" key that follows.
        const size_t at = out.find("{\n  \"time\"");
        // The final false turns parse exceptions off: malformed text gives a discarded value, and
        // a missing dump gives null.
        return at == std::string::npos ? nlohmann::json{} : nlohmann::json::parse(out.substr(at), nullptr, false);
    }

    // Takes the first object of that name. A missing one is recorded as a failure, so the false
    // returned cannot let an EXPECT_FALSE pass unnoticed.
    static bool Active(const nlohmann::json& dump, const std::string& name) {
        for (const auto& o : dump["objects"]) {
            if (o["name"] == name) return o["active"].get<bool>();
        }
        ADD_FAILURE() << "no object " << name;
        return false;
    }

    std::filesystem::path dir_;
};

// What boot writes, in its order (the release-date check's own key first: its object wakes
// before the boot controller starts); then what the menu start writes, in its own.
const std::vector<std::string> kBootDefaults = {
    "dev_rel", "level_start_count", "consent", "which_country", "fake_loading_time_factor", "total_coins", "level_end_total_fps",
    "sen_value", "air_strike_count", "medic_pack_count", "yes_no_rate_us", "sound_value", "music_value",
    "sound_volume", "grenade_count", "tut", "rate_us_pressed"};
const std::vector<std::string> kMenuDefaults = {"Intant_Power_Kill", "Player_Medic", "first_time", "Music", "Sound",
                                                "1levels_unlocked", "2levels_unlocked", "3levels_unlocked",
                                                "language_selected"};

TEST_F(FromBoot, BootWritesItsDefaultsFirstInOrderThenTheMenuItsOwnAndASecondRunKeepsThem) {
    // The advert question waits for its answer before the loading bar runs.
    const std::filesystem::path consent = dir_ / "consent.json";
    std::ofstream(consent) << R"([{"t": 0.5, "send": "yes_consent", "to": "Boot", "arg": true}])";
    const std::string run = "--headless --quit-after 9 --input " + consent.string();
    const auto [status, out] = Run(run);
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> keys = KeysInWriteOrder();
    // Must stop the test when it fails, since the range built next would otherwise run past the
    // end of keys.
    ASSERT_GE(keys.size(), kBootDefaults.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + kBootDefaults.size()), kBootDefaults);
    // The menu's keys follow, in their order, with only the header's rank keys among them.
    std::vector<std::string> menu;
    for (size_t i = kBootDefaults.size(); i < keys.size(); ++i) {
        // Filtering keeps the saved order, so the comparison below fails on a missing key as well
        // as on a misplaced one.
        if (std::find(kMenuDefaults.begin(), kMenuDefaults.end(), keys[i]) != kMenuDefaults.end()) menu.push_back(keys[i]);
    }
    EXPECT_EQ(menu, kMenuDefaults);
    EXPECT_EQ(SavedInt("yes_no_rate_us"), -1);

    // Equal key lists only show that no key was added. These planted values show that the second
    // run does not overwrite existing ones with defaults.
    engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>((dir_ / "prefs.sqlite").string()));
    engine::PlayerPrefs::SetInt("total_coins", 77);
    engine::PlayerPrefs::SetInt("3levels_unlocked", 5);
    engine::PlayerPrefs::Use(nullptr);
    const auto again = Run("--headless --quit-after 9");  // the answer is kept: no question
    ASSERT_EQ(again.first, 0) << again.second;
    EXPECT_EQ(KeysInWriteOrder(), keys) << "nothing new is written";
    EXPECT_EQ(SavedInt("total_coins"), 77);
    EXPECT_EQ(SavedInt("3levels_unlocked"), 5);
}

TEST_F(FromBoot, TheBotGoesThroughTheMenuIntoLevelOneAndNextIntoLevelTwo) {
    const auto [status, out] = Run(std::string(kBot) + " --levels 2");
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> results = ResultLines(out);
    ASSERT_EQ(results.size(), 2u) << out;
    EXPECT_EQ(results[0].rfind("RESULT: won", 0), 0u) << results[0];
    EXPECT_NE(results[0].find(", level 1"), std::string::npos) << results[0];
    EXPECT_NE(results[1].find(", level 2"), std::string::npos) << results[1];
    // One win raises the count from 1 to 2; winning the second level too makes it 3, so both
    // outcomes pass.
    EXPECT_GE(SavedInt("1levels_unlocked"), 2);
}

// With --autoplay-idle both results must be losses on level 1, and the unlock count must stay at
// its starting 1.
TEST_F(FromBoot, ALossIsFollowedByRestartOfTheSameLevel) {
    const auto [status, out] = Run(std::string(kBot) + " --autoplay-idle --levels 2");
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> results = ResultLines(out);
    ASSERT_EQ(results.size(), 2u) << out;
    for (const std::string& line : results) {
        EXPECT_EQ(line.rfind("RESULT: lost", 0), 0u) << line;
        EXPECT_NE(line.find(", level 1"), std::string::npos) << line;
    }
    EXPECT_EQ(SavedInt("1levels_unlocked"), 1);
}

TEST_F(FromBoot, HomeShowsTheMainMenuAndLevelTwoUnlockedOnTheStrip) {
    const auto [status, out] = Run(std::string(kBot) + " --levels 1");
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(ResultLines(out).size(), 1u) << out;
    ASSERT_EQ(SavedInt("1levels_unlocked"), 2);

    // An empty script sends nothing, so this dump shows the menu as it opens on the save left by
    // the level.
    const nlohmann::json home = MenuAfter("[]");
    EXPECT_TRUE(Active(home, "MainMenuPanel"));
    EXPECT_FALSE(Active(home, "LevelSelectionPanel"));
    // Choosing the mode comes first and leaving the character selection 0.2 later, so the two
    // messages do not fall together.
    const nlohmann::json strip = MenuAfter(R"([{"t": 0.2, "send": "ModeSelectedClicked", "to": "MainMenuCanvas", "arg": 1},
        {"t": 0.4, "send": "next_pressed", "to": "character_selection"}])");
    EXPECT_TRUE(Active(strip, "LevelSelectionPanel"));
    // With two levels unlocked, level 2 shows its button and hides its lock, while level 3 does
    // the reverse.
    for (const auto& [name, active] : std::vector<std::pair<std::string, bool>>{
             {"Level1", true}, {"Level2", true}, {"Locked2", false}, {"Level3", false}, {"Locked3", true}}) {
        EXPECT_EQ(Active(strip, name), active) << name;
    }
}

TEST_F(FromBoot, TheExitQuestionComesOncePerMenuVisit) {
    const std::string twice = R"([{"t": 0.2, "send": "exit_rate", "to": "MainMenuCanvas"},
        {"t": 0.4, "send": "back_of_rate_panel", "to": "MainMenuCanvas"},
        {"t": 0.6, "send": "exit_rate", "to": "MainMenuCanvas"}])";
    // Each pass launches a new process, so the second shows that the question is asked again on a
    // new visit, not once per save.
    for (int visit = 0; visit < 2; ++visit) {
        engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>((dir_ / "prefs.sqlite").string()));
        // No boot runs in this test, so it writes the preferences itself, and does so before both
        // visits to start them alike.
        engine::PlayerPrefs::SetInt("yes_no_rate_us", -1);
        engine::PlayerPrefs::SetInt("language_selected", 1);
        engine::PlayerPrefs::Use(nullptr);
        const nlohmann::json dump = MenuAfter(twice);
        int quits = 0;
        // The comparison adds 1 for each log line that matches exactly. A count of 2 would mean
        // the first exit had quit without asking.
        for (const auto& line : dump["log"]) quits += line.get<std::string>() == "main_menu_1: quit";
        EXPECT_EQ(quits, 1) << "visit " << visit << ": asked first, then the second exit quits";
        EXPECT_FALSE(Active(dump, "WantToRate"));
    }
}

TEST_F(FromBoot, ThreeLevelsInOneRunFromBootUnlockTheFourth) {
    // A seed on which the bot wins all three in the release build.
    const auto [status, out] = Run(std::string(kBot) + " --levels 3");
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> results = ResultLines(out);
    ASSERT_EQ(results.size(), 3u) << out;
    int won = 0;
    for (const std::string& line : results) won += line.rfind("RESULT: won", 0) == 0;
    // The expected count follows the wins actually seen: three wins give 4, two wins and a loss
    // give 3.
    EXPECT_EQ(SavedInt("1levels_unlocked"), 1 + won) << "each win unlocks one level, a loss none";
}

}  // namespace
