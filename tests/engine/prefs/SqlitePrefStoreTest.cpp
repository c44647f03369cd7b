/*
 * Checks a SQLite-backed preference store against real files: round trips, crashes, damaged files,
 * failing I/O, locks and full disks. The usual path is to write through one SqlitePrefStore, end
 * it or kill the process holding it, then open the same path again and compare what Find returns.
 * Crashes and resource limits are staged in forked children, which report through pipes or
 * exit-status bits because a gtest failure in a child would not reach the parent. Log lines and
 * injected faults are process-wide, so tests clear or remove them around the stretch they judge.
 */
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
#include "tests/engine/prefs/FaultVfs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using prefs_test::PrefsLines;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

// Floats compare by bits, so -0 and NaN count as kept only when kept exactly.
bool Same(const PrefValue& a, const PrefValue& b) {
    // Different types have to leave here, because std::get below throws when the variant holds
    // another alternative. It also keeps int 1 from matching float 1.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // Two NaNs match whatever their payload. Other floats must agree in every byte, which
        // tells -0.0f from 0.0f where == would not.
        return (std::isnan(*fa) && std::isnan(fb)) || std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

::testing::AssertionResult Holds(const PrefStore& store, const std::string& key, const PrefValue& expected) {
    const PrefValue* value = store.Find(key);
    // An AssertionResult carries the reason into the EXPECT_TRUE message and also converts to
    // bool, which the forked children use where gtest macros would be lost.
    if (value == nullptr) return ::testing::AssertionFailure() << "no key \"" << key << "\"";
    if (!Same(*value, expected)) return ::testing::AssertionFailure() << "key \"" << key << "\" holds another value";
    return ::testing::AssertionSuccess();
}

// Runs SQL on a raw connection, as another program would touch the file.
void RawSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // sqlite3_exec allocates the message; sqlite3_free accepts the null that is left when there
    // was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
    }

    // Must stay declared before path_, which is built from it. The folder goes away with the
    // fixture, after the stores local to the test body are closed.
    prefs_test::TempDir dir_;
    const fs::path path_ = dir_.Path() / "prefs.sqlite";
};

TEST_F(SqlitePrefStoreTest, ReopenedStoreHoldsEveryValueWithItsType) {
    // The values sit at the edges of what a row can keep: both int limits, the smallest and
    // largest floats, -0, infinity and NaN, and text that looks like a number but must not come
    // back as one. The explicit lengths 7 and 9 keep the embedded NUL and what follows it in the
    // strings. An empty key is a key like the others.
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
        // The block ends this store before the file is opened again, and ending it has to save the
        // values, since no Commit is called.
        SqlitePrefStore store(path_);
        ASSERT_TRUE(store.IsPersistent());
        store.Set("replaced", 5);
        // The second set changes value and type under one key and must leave one row, so the
        // reopened store holds the 15 cases plus this key, 16 in all.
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
    // The temporary store is destroyed at the end of this statement, so the value is in the file
    // before the next line opens it.
    SqlitePrefStore(nested).Set("tut", 1);
    SqlitePrefStore reopened(nested);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_TRUE(Holds(reopened, "tut", 1));
    EXPECT_EQ(PrefsLines(), 0);
}

// The child writes key i = i, commits, and reports each commit that returned; whatever
// moment the kill lands, every reported write must be in the file.
TEST_F(SqlitePrefStoreTest, EveryReturnedCommitSurvivesSigkill) {
    std::vector<int> reported;
    // All three rounds share one file and one list, so later rounds also show that keys from
    // before an earlier kill are still there.
    for (int killAfter : {1, 37, 250}) {
        SCOPED_TRACE(killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Goes on after the last reported key: if 0 to 4 were reported, the next child starts at
        // 5. A key that was committed but not reported is just written again with the same value.
        const int first = static_cast<int>(reported.size()) == 0 ? 0 : reported.back() + 1;
        // No store is open in the parent at this point, as the one from the previous round is
        // already destroyed. A SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            SqlitePrefStore store(path_);
            for (int i = first; i < first + 1000000; ++i) {
                store.Set("key" + std::to_string(i), i);
                store.Commit();
                // The number is sent only after Commit has returned, so a number in the pipe
                // stands for a finished commit. A write this small to a pipe is not split, so the
                // parent never sees half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            // _exit keeps the child from returning into gtest and running on as a second copy of
            // the test program.
            _exit(0);
        }
        // While the parent holds a write end the pipe cannot reach end of file, and the draining
        // read after the kill would wait forever.
        close(fds[1]);
        int i = 0;
        int seen = 0;
        while (seen < killAfter && read(fds[0], &i, sizeof i) == sizeof i) {
            reported.push_back(i);
            ++seen;
        }
        // The child may be inside a Set, a Commit or the write at this moment. Numbers already in
        // the pipe outlive it and are collected after waitpid, so those commits are checked as
        // well.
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

// The values set between two commits reach the file together at the second; a crash
// before it loses them all, never some.
TEST_F(SqlitePrefStoreTest, ValuesReachTheFileTogetherAtTheCommit) {
    for (bool committed : {false, true}) {
        SCOPED_TRACE(committed);
        prefs_test::TempDir dir;
        const fs::path path = dir.Path() / "prefs.sqlite";
        // Gives the file an older value, so a lost 35 shows as 10 and not merely as a missing key.
        SqlitePrefStore(path).Set("total_coins", 10);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SqlitePrefStore store(path);
            store.Set("total_coins", 35);
            store.Set("1levels_unlocked", 2);
            if (committed) store.Commit();
            // SIGKILL runs no destructor, so the store gets no chance to save on its way out and
            // the explicit Commit alone decides the outcome.
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        SqlitePrefStore reopened(path);
        // The two keys are checked as a pair: 10 without the level key before a commit, 35 with it
        // after one. Any mix would mean that half a commit was kept.
        EXPECT_TRUE(Holds(reopened, "total_coins", committed ? 35 : 10));
        EXPECT_EQ(reopened.Find("1levels_unlocked") != nullptr, committed);
    }
}

// One way of leaving an unusable file at a path. make has to finish and close the file before it
// returns, because the test takes its bytes as the reference right afterwards.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void MakeRealStore(const fs::path& path) {
    SqlitePrefStore store(path);
    // 500 values of 200 bytes make about 100 KB, far more than either shortened case keeps, so
    // both cuts lose real content.
    for (int i = 0; i < 500; ++i) store.Set("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

const BadFile kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path& p) {
         std::string bytes;
         // A fixed formula gives the same bytes in every run, starting 0, 138, 25. The first byte
         // alone already differs from the text that opens a SQLite file.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919) % 251);
         WriteFile(p, bytes);
     }},
    {"real store cut short",
     [](const fs::path& p) {
         MakeRealStore(p);
         // Keeps 12388 bytes: the 100-byte header is whole, but the file ends part way through a
         // page and most of the values are gone.
         fs::resize_file(p, 3 * 4096 + 100);
     }},
    {"real store cut inside its header",
     [](const fs::path& p) {
         MakeRealStore(p);
         // SQLite's header takes 100 bytes, so 60 leave even that incomplete.
         fs::resize_file(p, 60);
     }},
    {"database of another shape",
     [](const fs::path& p) { RawSql(p, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('a', 1);"); }},
    {"a view in the table's place",
     [](const fs::path& p) { RawSql(p, "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS value;"); }},
};

TEST_F(SqlitePrefStoreTest, UnreadableFileIsMovedAsideForAFreshStore) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        prefs_test::TempDir dir;
        const fs::path path = dir.Path() / "prefs.sqlite";
        const fs::path aside = dir.Path() / "prefs.sqlite.corrupt-1";
        bad.make(path);
        // Read before the store opens, so the later comparison also shows that nothing was written
        // into the file before it was moved.
        const std::string original = ReadFile(path);
        // Making the bad file may itself open a store, and earlier cases have logged lines;
        // neither may count towards this case.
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
        EXPECT_TRUE(ReadFile(aside) == original) << "moved-aside bytes differ";

        SqlitePrefStore reopened(path);
        EXPECT_TRUE(Holds(reopened, "total_coins", 10));
        // Still the one line from the first opening: the replacement file opens without complaint.
        EXPECT_EQ(PrefsLines(), 1);
    }
}

// One row holding no preference value costs its own key, with one line naming it; every
// other value stays and the file is kept, and the next write of that key mends it.
TEST_F(SqlitePrefStoreTest, BadRowCostsOnlyItsKey) {
    // Each value is pasted into the INSERT as SQL text, and an ANY column in a STRICT table stores
    // it without converting it. 5000000000 is past the int limit of 2147483647, 1e300 is past the
    // float limit of about 3.4e38, and a blob matches no preference type. The table itself has the
    // shape the store accepts, so only the row is at odds.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"an integer wider than int", "5000000000"},
        {"an integer below int", "-5000000000"},
        {"a number past the float range", "1e300"},
        {"a blob", "x'00ff'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir dir;
        const fs::path path = dir.Path() / "prefs.sqlite";
        const std::string sql = std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;"
                                            "INSERT INTO prefs VALUES('total_coins', 500), ('Music', 'yes'), ('bad', ") +
                                c.value + ");";
        RawSql(path, sql.c_str());
        Log::Clear();
        {
            SqlitePrefStore store(path);
            EXPECT_TRUE(Holds(store, "total_coins", 500));
            EXPECT_TRUE(Holds(store, "Music", std::string("yes")));
            EXPECT_EQ(store.Find("bad"), nullptr);
            // A row that was skipped does not stop saving, so it is logged but not raised as a
            // problem.
            EXPECT_EQ(store.Problem(), PrefProblem::None);
            EXPECT_EQ(PrefsLines(), 1);
            EXPECT_TRUE(Log::Contains("\"bad\""));
            // This write replaces the unreadable row, so the reopening further down finds nothing
            // to report and the line count stays at one.
            store.Set("bad", 3);
        }
        EXPECT_FALSE(fs::exists(dir.Path() / "prefs.sqlite.corrupt-1"));
        SqlitePrefStore reopened(path);
        EXPECT_TRUE(Holds(reopened, "bad", 3));
        EXPECT_TRUE(Holds(reopened, "total_coins", 500));
        EXPECT_EQ(PrefsLines(), 1);
    }
}

// Imitates a full disk by capping how far this process can extend a file. Beyond the cap the
// kernel sends SIGXFSZ, which would end the process; with the signal ignored, the write fails with
// an error instead. Only the soft limit moves, and nothing here puts it back, so call it in a
// child.
void LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Trouble set up before a store opens. apply changes process-wide state and undoes nothing, so it
// has to run in a child that exits afterwards.
struct OpenFault {
    const char* name;
    std::function<void()> apply;  // in the child, before its store opens
    bool valuesRead;              // the run still plays with the stored values
};

const OpenFault kOpenFaults[] = {
    {"a full disk", [] { LimitFileSize(0); }, true},
    {"a read-only file",
     [] {
         prefs_test::InstallFaultVfs();
         prefs_test::CurrentFaults().readOnly = true;
     },
     true},
    {"writes that fail",
     [] {
         prefs_test::InstallFaultVfs();
         prefs_test::CurrentFaults().writeError = SQLITE_FULL;
     },
     true},
    {"an I/O error on reading",
     [] {
         // Unlike the cases above, nothing can be loaded here, so Find has no 500 to give and
         // valuesRead is false.
         prefs_test::InstallFaultVfs();
         prefs_test::CurrentFaults().readError = SQLITE_IOERR_READ;
     },
     false},
};

// Trouble that is not a damaged file never costs the good store: the run keeps what it
// could read, says once that progress is not being saved, and the file is as it was.
TEST_F(SqlitePrefStoreTest, OpenTroubleThatIsNoCorruptionKeepsTheGoodStore) {
    for (const OpenFault& fault : kOpenFaults) {
        SCOPED_TRACE(fault.name);
        prefs_test::TempDir dir;
        const fs::path path = dir.Path() / "prefs.sqlite";
        {
            // Closed before the fork, so the values are in the file and the child inherits no open
            // connection.
            SqlitePrefStore good(path);
            good.Set("total_coins", 500);
            good.Set("1levels_unlocked", 4);
        }
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            fault.apply();
            SqlitePrefStore store(path);
            // Each check has its own bit so that the parent can tell them apart: an exit status of
            // 5 means the loaded values were wrong (1) and the new value was not kept (4).
            int failures = 0;
            // Comparing with != works both ways: values that come through in spite of a read fault
            // also count as a failure.
            if (Holds(store, "total_coins", 500) != fault.valuesRead) failures |= 1;
            store.Set("total_coins", 525);
            store.Commit();
            // Asked after the commit, so that trouble met on opening and trouble met only on
            // writing both have had their chance to show.
            if (store.Problem() != PrefProblem::NotSaving) failures |= 2;
            if (!Holds(store, "total_coins", 525)) failures |= 4;
            if (PrefsLines() != 1) failures |= 8;
            // _exit skips the store's destructor, so nothing more is tried on the file after the
            // checks.
            _exit(failures);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << (fault.valuesRead ? "the stored values were not read" : "values read");
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "not told as progress not being saved";
        EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "the written value was not kept in memory";
        EXPECT_EQ(WEXITSTATUS(status) & 8, 0) << "expected one log line";

        EXPECT_FALSE(fs::exists(dir.Path() / "prefs.sqlite.corrupt-1"));
        SqlitePrefStore reopened(path);
        // The fault lived only in the child, so the parent reads the file normally and has to find
        // 500, not the child's 525.
        EXPECT_TRUE(Holds(reopened, "total_coins", 500));
        EXPECT_TRUE(Holds(reopened, "1levels_unlocked", 4));
    }
    EXPECT_EQ(PrefsLines(), 0);
}

TEST_F(SqlitePrefStoreTest, EarlierMovedAsideFileIsKept) {
    const fs::path first = dir_.Path() / "prefs.sqlite.corrupt-1";
    // With corrupt-1 already taken the store has to move on to corrupt-2, since reusing the name
    // would destroy the older file.
    WriteFile(first, "older casualty");
    WriteFile(path_, "not a database either, but long enough to be read as a header.............");
    SqlitePrefStore store(path_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(ReadFile(first), "older casualty");
    EXPECT_EQ(ReadFile(dir_.Path() / "prefs.sqlite.corrupt-2").substr(0, 14), "not a database");
    EXPECT_EQ(PrefsLines(), 1);
}

// A place no file can be made at: the values live in memory and what is there is left alone.
TEST_F(SqlitePrefStoreTest, UnusablePlaceKeepsValuesInMemory) {
    // Exactly one of file and folder is set in each case; the checks after the run use that to
    // find the content that must have survived.
    const struct {
        const char* name;
        const char* file;   // a file made where a folder should be, or
        const char* folder; // a folder made where the file should be
        fs::path store;
    } cases[] = {
        {"a file in the folder's place", "file", nullptr, "file/alleybrawl/prefs.sqlite"},
        {"a folder in the file's place", nullptr, "prefs.sqlite", "prefs.sqlite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir dir;
        if (c.file) WriteFile(dir.Path() / c.file, "in the way");
        if (c.folder) {
            fs::create_directory(dir.Path() / c.folder);
            // The content inside shows later that the folder was neither emptied nor replaced.
            WriteFile(dir.Path() / c.folder / "inside", "in the way");
        }
        Log::Clear();
        {
            SqlitePrefStore store(dir.Path() / c.store);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.Problem(), PrefProblem::NotSaving);
            store.Set("total_coins", 30);
            store.Commit();
            EXPECT_TRUE(Holds(store, "total_coins", 30));
        }
        // One line covers the failed opening and the Set and Commit that follow it.
        EXPECT_EQ(PrefsLines(), 1);
        const fs::path left = c.file ? dir.Path() / c.file : dir.Path() / c.folder / "inside";
        EXPECT_EQ(ReadFile(left), "in the way");
        EXPECT_FALSE(fs::exists(dir.Path() / "prefs.sqlite.corrupt-1"));
    }
}

// A second instance of the game mid-write is no reason to throw its good file away.
TEST_F(SqlitePrefStoreTest, FileLockedByAnotherProcessIsLeftAlone) {
    RawSql(path_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;"
                  "INSERT INTO prefs VALUES('total_coins', 75);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes its lock at once and the transaction stays open, so the store meets a
    // locked database. SQLite also enforces this between two connections of one process, so no
    // fork is needed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 76;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SqlitePrefStore store(path_);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(PrefsLines(), 1);
    }
    // The rollback drops the 76, so the 75 read at the end is the row from before the store came
    // along.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(dir_.Path() / "prefs.sqlite.corrupt-1"));
    SqlitePrefStore reopened(path_);
    EXPECT_TRUE(Holds(reopened, "total_coins", 75));
}

// Two copies of the game on one data directory: the second says the directory is in use
// and plays on without saving, never touching the file; the first keeps saving, and a
// crash of the first frees the directory.
TEST_F(SqlitePrefStoreTest, SecondCopyOnOneDirectoryPlaysOnWithoutSaving) {
    // ready carries a byte from the first copy to the second, go carries one back. The order is:
    // first commits 500, second opens and closes, first commits 525, first is killed.
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        SqlitePrefStore store(path_);
        store.Set("total_coins", 500);
        store.Commit();
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(1);
        store.Set("total_coins", 525);
        store.Commit();
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        // Keeps the store open until the kill, so it is the death of the process that frees the
        // directory and not a destructor.
        pause();
        _exit(0);
    }
    char byte = 0;
    // Waits until 500 is committed, so the second copy is certain to open while the first one is
    // running.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    {
        SqlitePrefStore second(path_);
        EXPECT_EQ(second.Problem(), PrefProblem::InUse);
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_TRUE(Log::Contains("in use by another copy of the game"));
        // The file holds 500 by now, but a copy that is turned away does not load it either.
        EXPECT_EQ(second.Find("total_coins"), nullptr);
        second.Set("total_coins", 10);
        second.Commit();
    }
    EXPECT_EQ(PrefsLines(), 1);
    // The first copy saves again only after the second has closed, which shows that the second's
    // coming and going did not disturb its hold on the file.
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(first, SIGKILL);
    // Waiting for the process to be gone makes sure its locks are released before the directory is
    // opened again.
    waitpid(first, nullptr, 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);

    SqlitePrefStore reopened(path_);
    EXPECT_EQ(reopened.Problem(), PrefProblem::None);
    EXPECT_TRUE(Holds(reopened, "total_coins", 525));
    EXPECT_EQ(PrefsLines(), 1);
}

// Writes that fail keep the values readable, tell it in one line for the whole run of
// failures, and the first commit that gets through takes the held-back values along.
TEST_F(SqlitePrefStoreTest, FailedWritesStayCachedAndGoOutWithTheNextCommit) {
    // The fault layer is process-wide. The store gets a block of its own so that it is closed
    // before the layer is removed.
    prefs_test::InstallFaultVfs();
    {
    SqlitePrefStore store(path_);
    // Set after the store has opened, so the opening goes normally and only the later writes fail.
    prefs_test::CurrentFaults().writeError = SQLITE_IOERR_WRITE;
    store.Set("total_coins", 50);
    store.Commit();
    store.Set("Music", std::string("yes"));
    store.Commit();
    EXPECT_TRUE(Holds(store, "total_coins", 50));
    EXPECT_TRUE(Holds(store, "Music", std::string("yes")));
    EXPECT_EQ(store.Problem(), PrefProblem::NotSaving);
    EXPECT_EQ(PrefsLines(), 1);

    prefs_test::CurrentFaults().writeError = 0;
    // tut is the only new value, yet this commit has to take total_coins and Music with it.
    store.Set("tut", 4);
    store.Commit();
    EXPECT_EQ(store.Problem(), PrefProblem::None);
    EXPECT_TRUE(Log::Contains("again"));
    }
    prefs_test::RemoveFaultVfs();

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
        store.Commit();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The cap is the present size of the write-ahead log, so the log keeps what is committed
        // but cannot grow to take 256 KB more. The path is copied first because += changes its
        // left side. Keeping rlim_max lets the soft limit be raised again below.
        const rlimit full{static_cast<rlim_t>(fs::file_size(fs::path(path_) += "-wal")), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const std::string big(256 * 1024, 'x');
        store.Set("big", big);
        store.Commit();
        int failures = 0;
        if (PrefsLines() != 1) failures |= 1;
        if (!Holds(store, "big", big)) failures |= 2;
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the old limit back, this commit has to write big as well as after; the parent looks
        // for both.
        store.Set("after", 2);
        store.Commit();
        // The destructor does not run, so what the parent finds was written by the commits alone.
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
