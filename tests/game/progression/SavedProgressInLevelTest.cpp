// Saved progress in the shipped level scene "1" with the store on disk: a result is saved
// whole or not at all wherever the process dies, the HUD says when progress is not being
// saved, a second copy of the game saves nothing over the first, and a stored fighter the
// level does not have still starts it with a fighter.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/ui/Text.h"
#include "game/app/LevelResult.h"
#include "game/match/GameManager.h"
#include "game/progression/SavingNotice.h"
#include "game/progression/game_data.h"
#include "tests/engine/prefs/FaultVfs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/ShippedSceneSetup.h"
#include "tests/support/GameProcess.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::PrefStore;
using engine::SqlitePrefStore;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What a level result changes.
struct Progress {
    int coins = 0;
    int points = 0;
    int rank = 0;
    float percentage = 0.0f;
    int unlocked = 0;
    int firstTime = 0;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    return os << "coins " << p.coins << ", points " << p.points << ", rank " << p.rank << ", bar " << p.percentage
              << ", unlocked " << p.unlocked << ", first_time " << p.firstTime;
}

int IntOf(const PrefStore& store, const char* key) {
    const engine::PrefValue* v = store.Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1;
}

Progress ProgressIn(const PrefStore& store) {
    const engine::PrefValue* bar = store.Find("percentage");
    return {IntOf(store, "total_coins"), IntOf(store, "rank_value"), IntOf(store, "current_rank"),
            bar && std::holds_alternative<float>(*bar) ? std::get<float>(*bar) : -1.0f, IntOf(store, "1levels_unlocked"),
            IntOf(store, "first_time")};
}

// A player with 500 coins before the first clear of level 1, and what winning it saves:
// 25 coins, 4 rank points (8 in all: rank 2, an empty bar), level 2 unlocked.
constexpr Progress kBefore{500, 4, 1, 0.25f, 1, 0};
constexpr Progress kAfter{525, 8, 2, 0.0f, 2, 1};

void SaveProgress(const fs::path& path, const Progress& p) {
    SqlitePrefStore store(path);
    store.Set("total_coins", p.coins);
    store.Set("rank_value", p.points);
    store.Set("current_rank", p.rank);
    store.Set("percentage", p.percentage);
    store.Set("1levels_unlocked", p.unlocked);
    store.Set("first_time", p.firstTime);
}

// Forks a process that holds the store at path, as a copy of the game would, until killed.
pid_t HoldStore(const fs::path& path) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t holder = fork();
    if (holder == 0) {
        SqlitePrefStore store(path);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1) return -1;
    close(ready[0]);
    close(ready[1]);
    return holder;
}

void Release(pid_t holder) {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

class SavedProgressInLevel : public ::testing::Test {
protected:
    void SetUp() override { PrepareShippedSceneWorld(world); }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        ClearEnemyRegistry();
    }

    void LoadLevel() {
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        world.Step(kFrame);
    }
    static void Win() { GameObject::FindWithTag("ingamegui")->GetComponent<GameManager>()->g_w_c(); }

    static SavingNotice& Notice() {
        engine::Transform* t = GameObject::Find("IngameGUI")->transform().Find("SavingNotice");
        EXPECT_NE(t, nullptr) << "the HUD has no saving notice";
        return *t->gameObject().GetComponent<SavingNotice>();
    }

    engine::World world;
    prefs_test::TempDir dir;
    const fs::path path = dir.Path() / "prefs.sqlite";
};

// The level is won in a child on the real store, which is killed at one write, truncate,
// sync or delete of the files after another, until one child lives to the end: after
// every kill the store opens clean and holds the whole result or none of it. The child
// steps on past the result line, as long as a result screen stays open to its rank.
TEST_F(SavedProgressInLevel, AResultIsSavedWholeOrNotAtAllWhereverTheProcessDies) {
    LoadLevel();
    bool lived = false;
    for (long killAt = 1; !lived; ++killAt) {
        SCOPED_TRACE(testing::Message() << "killed at change " << killAt);
        fs::remove_all(dir.Path() / "run");
        fs::create_directories(dir.Path() / "run");
        const fs::path store = dir.Path() / "run" / "prefs.sqlite";
        SaveProgress(store, kBefore);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            prefs_test::InstallFaultVfs();
            PlayerPrefs::Use(std::make_unique<SqlitePrefStore>(store));
            prefs_test::CurrentFaults().changes = 0;
            prefs_test::CurrentFaults().killAt = killAt;
            Win();
            LevelResult result;
            while (!result.Shown()) world.Step(kFrame);
            for (int frame = 0; frame < 60; ++frame) world.Step(kFrame);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        lived = WIFEXITED(status);
        ASSERT_TRUE(lived ? WEXITSTATUS(status) == 0 : WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        engine::Log::Clear();
        SqlitePrefStore reopened(store);
        EXPECT_EQ(prefs_test::PrefsLines(), 0) << "the store did not open clean";
        const Progress found = ProgressIn(reopened);
        if (lived) {
            EXPECT_EQ(found, kAfter);
        } else {
            EXPECT_TRUE(found == kBefore || found == kAfter) << found;
        }
    }
}

TEST_F(SavedProgressInLevel, TheHudSaysWhenProgressIsNotBeingSaved) {
    enum Trouble { kNone, kWritesRefused, kInUse };
    const struct {
        const char* name;
        Trouble trouble;
    } cases[] = {{"saving", kNone}, {"writes refused", kWritesRefused}, {"in use by another copy", kInUse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        SaveProgress(path, kBefore);
        const pid_t holder = c.trouble == kInUse ? HoldStore(path) : 0;
        ASSERT_NE(holder, -1);
        prefs_test::InstallFaultVfs();
        if (c.trouble == kWritesRefused) prefs_test::CurrentFaults().writeError = SQLITE_FULL;
        engine::Log::Clear();
        PlayerPrefs::Use(std::make_unique<SqlitePrefStore>(path));
        LoadLevel();
        for (int coins : {510, 520}) {
            PlayerPrefs::SetInt("total_coins", coins);
            world.Step(kFrame);
        }
        SavingNotice& notice = Notice();
        EXPECT_EQ(notice.notice->activeInHierarchy(), c.trouble != kNone);
        if (c.trouble != kNone) {
            EXPECT_EQ(notice.label->text, c.trouble == kInUse ? notice.in_use_text : notice.not_saving_text);
        }
        notice.shown_seconds = 0.1f;
        for (int frame = 0; frame < 10; ++frame) world.Step(kFrame);
        EXPECT_FALSE(notice.notice->activeInHierarchy()) << "said once, then the street is clear";
        EXPECT_EQ(prefs_test::PrefsLines(), c.trouble != kNone ? 1 : 0) << "told once in the log";
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 520) << "play goes on with the values in memory";
        PlayerPrefs::Use(nullptr);
        prefs_test::RemoveFaultVfs();
        if (holder > 0) Release(holder);
    }
}

// The second copy is the real game, winning a level beside a copy that holds the store:
// it plays on, says the directory is in use, and the first copy's coins stay as they were.
TEST_F(SavedProgressInLevel, ASecondCopyOfTheGameSavesNothingOverTheFirst) {
    SaveProgress(path, kBefore);
    const pid_t first = HoldStore(path);
    ASSERT_NE(first, -1);
    const fs::path script = dir.Path() / "win.json";
    prefs_test::WriteFile(script, R"([{"t": 0.02, "send": "g_w_c", "to": "IngameGUI"}])");
    const std::string cmd = std::string(ALLEYBRAWL_EXE) + " run-scene " + ALLEY_CONTENT_DIR + "/scenes/1.json --frames 10" +
                            " --data-dir " + dir.Path().string() + " --input " + script.string() + " --dump 2>/dev/null";
    const auto [status, out] = RunCommand(cmd);
    EXPECT_EQ(status, 0);
    Release(first);

    const nlohmann::json dump = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << out;
    EXPECT_NE(dump["log"].dump().find("in use by another copy of the game"), std::string::npos) << dump["log"];
    EXPECT_EQ(dump["prefs"]["1levels_unlocked"], 2) << "the second copy played its win";
    SqlitePrefStore reopened(path);
    EXPECT_EQ(ProgressIn(reopened), kBefore);
}

TEST_F(SavedProgressInLevel, AStoredFighterTheLevelHasNotStartsWithTheFirst) {
    const struct {
        const char* name;
        engine::PrefValue stored;
    } cases[] = {{"99", 99}, {"0", 0}, {"-1", -1}, {"text", std::string("two")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Use(nullptr);
        engine::Log::Clear();
        PlayerPrefs::Store().Set("character_sel_1", c.stored);
        LoadLevel();
        EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("character_sel_1"), 1);
        ASSERT_EQ(engine::Log::Lines().size(), 1u);
        EXPECT_TRUE(engine::Log::Lines()[0].starts_with("game_data:")) << engine::Log::Lines()[0];
    }
}

}  // namespace
