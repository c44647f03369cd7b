/*
 * Exercises the static PlayerPrefs calls against a swappable store: typed reads and writes,
 * fallbacks, listing, replacing the store and seeding from JSON. The installed store is
 * process-wide, so the fixture puts in a new memory store before each test and drops it
 * afterwards, and the tests that loop over cases call Use(nullptr) to start each round empty. A
 * value is gone once another store is installed, unless a file keeps it. Captured log lines let
 * the seeding tests count what was reported.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Captured lines are held statically and would otherwise carry over, so PrefsLines would
        // count those of an earlier test.
        Log::Clear();
        PlayerPrefs::Use(std::make_unique<MemoryPrefStore>());
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

using prefs_test::PrefsLines;

TEST_F(PlayerPrefsTest, AbsentKeyReadsZeroOrTheFallback) {
    EXPECT_FALSE(PlayerPrefs::HasKey("total_coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("percentage"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("which_country"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 10), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("percentage", 0.25f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("which_country", "Pakistan"), "Pakistan");
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// Each setter against each getter: the matching getter sees the value, the others their
// fallback, as for an absent key.
TEST_F(PlayerPrefsTest, ValueIsReadOnlyAsItsOwnType) {
    enum Kind { kInt, kFloat, kString };
    for (Kind written : {kInt, kFloat, kString}) {
        SCOPED_TRACE(written);
        // Without a new store the HasKey check could pass on the value left by the round before,
        // even if this round's setter stored nothing.
        PlayerPrefs::Use(nullptr);
        if (written == kInt) PlayerPrefs::SetInt("k", 7);
        if (written == kFloat) PlayerPrefs::SetFloat("k", 0.5f);
        if (written == kString) PlayerPrefs::SetString("k", "yes");

        EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        // After SetFloat the key holds 0.5, so GetInt gives -1 and GetString gives "none": a
        // number is not converted to fit the getter.
        EXPECT_EQ(PlayerPrefs::GetInt("k", -1), written == kInt ? 7 : -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), written == kFloat ? 0.5f : -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("k", "none"), written == kString ? "yes" : "none");
    }
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::SetString("Music", "no");
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "no");
    PlayerPrefs::SetFloat("Music", 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Music", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.75f);
    // An int, a string and a float have been set by now and one entry is left: a key has a single
    // slot, whatever types it held before.
    ASSERT_EQ(PlayerPrefs::All().size(), 1u);
    PlayerPrefs::SetFloat("Music", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.25f);
}

TEST_F(PlayerPrefsTest, AllListsEveryKeySortedWithItsType) {
    PlayerPrefs::SetString("which_country", "Pakistan");
    PlayerPrefs::SetInt("2levels_unlocked", 3);
    PlayerPrefs::SetFloat("music_value", 0.5f);
    std::vector<std::string> keys;
    for (const auto& [key, value] : PlayerPrefs::All()) keys.push_back(key);
    // The digit '2' sorts before the letters and 'm' before 'w', so the expected order differs
    // from the order of the sets above.
    EXPECT_EQ(keys, (std::vector<std::string>{"2levels_unlocked", "music_value", "which_country"}));
    EXPECT_EQ(PlayerPrefs::All().at("2levels_unlocked"), PrefValue(3));
    EXPECT_EQ(PlayerPrefs::All().at("music_value"), PrefValue(0.5f));
    EXPECT_EQ(PlayerPrefs::All().at("which_country"), PrefValue(std::string("Pakistan")));
}

TEST_F(PlayerPrefsTest, UseNullStartsAnEmptyMemoryStore) {
    PlayerPrefs::SetInt("tut", 5);
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("tut"));
}

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledFileStore) {
    prefs_test::TempDir dir;
    const auto path = dir.Path() / "prefs.sqlite";
    PlayerPrefs::Use(std::make_unique<SqlitePrefStore>(path));
    PlayerPrefs::SetInt("total_coins", 120);
    PlayerPrefs::SetString("Sound", "yes");
    // No commit is called here: replacing the store has to get both values into the file, as the
    // reads after reopening show.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("total_coins"));

    PlayerPrefs::Use(std::make_unique<SqlitePrefStore>(path));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "yes");
}

TEST_F(PlayerPrefsTest, SeedKeepsIntsIntAndOtherNumbersFloat) {
    PlayerPrefs::SetInt("kept", 1);
    // Whether a number is written as an integer decides its type, so 6.0 has to stay a float
    // although its value is whole. 2147483647 is the largest int and must still fit.
    ASSERT_TRUE(PlayerPrefs::SeedFromJson(nlohmann::json::parse(R"({
        "total_coins": 999999, "consent": -1, "percentage": 0.25, "fake_loading_time_factor": 6.0,
        "Music": "yes", "big": 2147483647
    })")));
    const PrefMap& all = PlayerPrefs::All();
    EXPECT_EQ(all.at("total_coins"), PrefValue(999999));
    EXPECT_EQ(all.at("consent"), PrefValue(-1));
    EXPECT_EQ(all.at("big"), PrefValue(2147483647));
    EXPECT_EQ(all.at("percentage"), PrefValue(0.25f));
    EXPECT_EQ(all.at("fake_loading_time_factor"), PrefValue(6.0f));
    EXPECT_EQ(all.at("Music"), PrefValue(std::string("yes")));
    // Seeding adds to the store: a key the JSON does not name keeps its value.
    EXPECT_EQ(all.at("kept"), PrefValue(1));
    EXPECT_EQ(PrefsLines(), 0);
}

TEST_F(PlayerPrefsTest, SeedWithAnUnstorableValueWritesNothing) {
    // The first seven cases pair a storable "a" with a bad "b", so an "a" written before "b" was
    // refused would show up in All(). 3000000000 is past the int limit of 2147483647 and 1e300 is
    // past the float limit of about 3.4e38. The last two have no object at the root, so there are
    // no keys to take.
    const char* cases[] = {
        R"({"a": 1, "b": true})",        R"({"a": 1, "b": null})",
        R"({"a": 1, "b": [1]})",         R"({"a": 1, "b": {"c": 1}})",
        R"({"a": 1, "b": 3000000000})",  R"({"a": 1, "b": -3000000000})",
        R"({"a": 1, "b": 1e300})",       R"([1, 2])",
        R"("a")",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Log::Clear();
        PlayerPrefs::Use(nullptr);
        EXPECT_FALSE(PlayerPrefs::SeedFromJson(nlohmann::json::parse(text)));
        EXPECT_TRUE(PlayerPrefs::All().empty());
        EXPECT_EQ(PrefsLines(), 1);
    }
}

}  // namespace
}  // namespace engine
