#include "engine/prefs/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using prefs_test::PrefsLines;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

// Floats compare by bits, so -0 and NaN count as kept only when kept exactly.
bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return (std::isnan(*fa) && std::isnan(fb)) || std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

::testing::AssertionResult Holds(const PrefStore& store, const std::string& key, const PrefValue& expected) {
    const PrefValue* value = store.Find(key);
    if (value == nullptr) return ::testing::AssertionFailure() << "no key \"" << key << "\"";
    if (!Same(*value, expected)) return ::testing::AssertionFailure() << "key \"" << key << "\" holds another value";
    return ::testing::AssertionSuccess();
}

// Runs SQL on a raw connection, as another program would touch the file.
void RawSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
    }

    prefs_test::TempDir dir_;
    const fs::path path_ = dir_.Path() / "prefs.sqlite";
};

TEST_F(SqlitePrefStoreTest, ReopenedStoreHoldsEveryValueWithItsType) {
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"total_coins", 10},
        {"consent", -1},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"percentage", 0.25f},
        {"float max", FLT_MAX},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"negative zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::nanf("")},
        {"empty", std::string()},
        {"digits stay text", std::string("12")},
        {"which_country", std::string("Việt Nam")},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"", std::string("empty key")},
    };
    {
        SqlitePrefStore store(path_);
        ASSERT_TRUE(store.IsPersistent());
        store.Set("replaced", 5);
        store.Set("replaced", std::string("five"));
        for (const auto& [key, value] : cases) store.Set(key, value);
    }
    SqlitePrefStore reopened(path_);
    EXPECT_EQ(reopened.All().size(), cases.size() + 1);
    for (const auto& [key, value] : cases) EXPECT_TRUE(Holds(reopened, key, value));
    EXPECT_TRUE(Holds(reopened, "replaced", std::string("five")));
    EXPECT_EQ(PrefsLines(), 0);
}

TEST_F(SqlitePrefStoreTest, CreatesMissingFolders) {
    const fs::path nested = dir_.Path() / "xdg" / "alleybrawl" / "prefs.sqlite";
    SqlitePrefStore(nested).Set("tut", 1);
    SqlitePrefStore reopened(nested);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_TRUE(Holds(reopened, "tut", 1));
    EXPECT_EQ(PrefsLines(), 0);
}

// The child writes key i = i and reports each Set that returned; whatever moment the kill
// lands, every reported write must be in the file.
TEST_F(SqlitePrefStoreTest, EveryReturnedWriteSurvivesSigkill) {
    std::vector<int> reported;
    for (int killAfter : {1, 37, 250}) {
        SCOPED_TRACE(killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int first = static_cast<int>(reported.size()) == 0 ? 0 : reported.back() + 1;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            SqlitePrefStore store(path_);
            for (int i = first; i < first + 1000000; ++i) {
                store.Set("key" + std::to_string(i), i);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            _exit(0);
        }
        close(fds[1]);
        int i = 0;
        int seen = 0;
        while (seen < killAfter && read(fds[0], &i, sizeof i) == sizeof i) {
            reported.push_back(i);
            ++seen;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
        close(fds[0]);

        SqlitePrefStore reopened(path_);
        ASSERT_TRUE(reopened.IsPersistent());
        for (int key : reported) ASSERT_TRUE(Holds(reopened, "key" + std::to_string(key), key));
    }
    EXPECT_EQ(PrefsLines(), 0);
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void MakeRealStore(const fs::path& path) {
    SqlitePrefStore store(path);
    for (int i = 0; i < 500; ++i) store.Set("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

const BadFile kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path& p) {
         std::string bytes;
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919) % 251);
         WriteFile(p, bytes);
     }},
    {"real store cut short",
     [](const fs::path& p) {
         MakeRealStore(p);
         fs::resize_file(p, 3 * 4096 + 100);
     }},
    {"real store cut inside its header",
     [](const fs::path& p) {
         MakeRealStore(p);
         fs::resize_file(p, 60);
     }},
    {"database of another shape",
     [](const fs::path& p) { RawSql(p, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('a', 1);"); }},
    {"a value of no preference type",
     [](const fs::path& p) {
         RawSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;"
                   "INSERT INTO prefs VALUES('coins', x'00ff');");
     }},
    {"an integer wider than int",
     [](const fs::path& p) {
         RawSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;"
                   "INSERT INTO prefs VALUES('coins', 5000000000);");
     }},
    {"a view in the table's place",
     [](const fs::path& p) { RawSql(p, "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS value;"); }},
    {"a folder in the file's place",
     [](const fs::path& p) {
         fs::create_directory(p);
         WriteFile(p / "inside", "x");
     }},
};

TEST_F(SqlitePrefStoreTest, UnreadableFileIsMovedAsideForAFreshStore) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        prefs_test::TempDir dir;
        const fs::path path = dir.Path() / "prefs.sqlite";
        const fs::path aside = dir.Path() / "prefs.sqlite.corrupt-1";
        bad.make(path);
        const bool wasFolder = fs::is_directory(path);
        const std::string original = wasFolder ? std::string() : ReadFile(path);
        Log::Clear();
        {
            SqlitePrefStore store(path);
            ASSERT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.All().empty());
            store.Set("total_coins", 10);
        }
        EXPECT_EQ(PrefsLines(), 1);
        EXPECT_TRUE(Log::Contains("corrupt-1"));
        ASSERT_TRUE(fs::exists(aside));
        if (wasFolder) {
            EXPECT_TRUE(fs::exists(aside / "inside"));
        } else {
            EXPECT_TRUE(ReadFile(aside) == original) << "moved-aside bytes differ";
        }

        SqlitePrefStore reopened(path);
        EXPECT_TRUE(Holds(reopened, "total_coins", 10));
        EXPECT_EQ(PrefsLines(), 1);
    }
}

TEST_F(SqlitePrefStoreTest, EarlierMovedAsideFileIsKept) {
    const fs::path first = dir_.Path() / "prefs.sqlite.corrupt-1";
    WriteFile(first, "older casualty");
    WriteFile(path_, "not a database either, but long enough to be read as a header.............");
    SqlitePrefStore store(path_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(ReadFile(first), "older casualty");
    EXPECT_EQ(ReadFile(dir_.Path() / "prefs.sqlite.corrupt-2").substr(0, 14), "not a database");
    EXPECT_EQ(PrefsLines(), 1);
}

TEST_F(SqlitePrefStoreTest, UnusablePlaceKeepsValuesInMemory) {
    WriteFile(dir_.Path() / "file", "a file where a folder should be");
    SqlitePrefStore store(dir_.Path() / "file" / "alleybrawl" / "prefs.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    store.Set("total_coins", 30);
    EXPECT_TRUE(Holds(store, "total_coins", 30));
    EXPECT_EQ(PrefsLines(), 1);
    EXPECT_EQ(ReadFile(dir_.Path() / "file"), "a file where a folder should be");
}

// A second instance of the game mid-write is no reason to throw its good file away.
TEST_F(SqlitePrefStoreTest, FileLockedByAnotherProcessIsLeftAlone) {
    RawSql(path_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;"
                  "INSERT INTO prefs VALUES('total_coins', 75);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 76;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SqlitePrefStore store(path_);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(PrefsLines(), 1);
    }
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(dir_.Path() / "prefs.sqlite.corrupt-1"));
    SqlitePrefStore reopened(path_);
    EXPECT_TRUE(Holds(reopened, "total_coins", 75));
}

// Another program holding the write lock makes writes fail: the values stay readable, one
// line is logged for the whole run of failures, and the first write that gets through
// takes the held-back values along.
TEST_F(SqlitePrefStoreTest, FailedWritesStayCachedAndGoOutWithTheNextWrite) {
    SqlitePrefStore store(path_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    store.Set("total_coins", 50);
    store.Set("Music", std::string("yes"));
    EXPECT_TRUE(Holds(store, "total_coins", 50));
    EXPECT_TRUE(Holds(store, "Music", std::string("yes")));
    EXPECT_EQ(PrefsLines(), 1);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.Set("tut", 4);
    EXPECT_EQ(PrefsLines(), 1);

    SqlitePrefStore reopened(path_);
    EXPECT_TRUE(Holds(reopened, "total_coins", 50));
    EXPECT_TRUE(Holds(reopened, "Music", std::string("yes")));
    EXPECT_TRUE(Holds(reopened, "tut", 4));
}

// A full disk, made with a file-size limit in a child so the test process keeps its own.
TEST_F(SqlitePrefStoreTest, FullDiskNeitherCrashesNorLosesTheCachedValue) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        SqlitePrefStore store(path_);
        store.Set("small", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{static_cast<rlim_t>(fs::file_size(fs::path(path_) += "-wal")), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const std::string big(256 * 1024, 'x');
        store.Set("big", big);
        int failures = 0;
        if (PrefsLines() != 1) failures |= 1;
        if (!Holds(store, "big", big)) failures |= 2;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.Set("after", 2);
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "expected one log line for the failed write";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the failed value was not kept in memory";

    SqlitePrefStore reopened(path_);
    EXPECT_TRUE(Holds(reopened, "small", 1));
    EXPECT_TRUE(Holds(reopened, "big", std::string(256 * 1024, 'x')));
    EXPECT_TRUE(Holds(reopened, "after", 2));
}

}  // namespace
}  // namespace engine
