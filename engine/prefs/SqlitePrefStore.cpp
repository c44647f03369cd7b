#include "engine/prefs/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Long enough to wait out another program's commit, short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 1000;

// The connection keeps the file locked from its first read on. The game's own lock file
// already keeps other copies away; this also keeps the WAL index in the process's memory
// instead of a shared "-shm" file, so a store can still be read on a full disk.
constexpr const char* kLocking = "PRAGMA locking_mode=EXCLUSIVE;";

// WAL with synchronous=FULL: a commit returns only after the log is fsynced, so a
// committed frame survives power loss, not only a killed process (with NORMAL a commit may
// still sit in the OS page cache). WAL needs one fsync per commit where a rollback journal
// needs several, and the values of one frame share one commit.
constexpr const char* kSettings = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// STRICT keeps ANY values exactly as bound: an int stays INTEGER, a float REAL, a string
// TEXT, even "12". SQLite stores a NaN float as NULL, so NULL reads back as NaN. kTableSql
// is the text SQLite keeps for the table, by which a file is recognised as ours.
constexpr const char* kTableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;";

const char* const kNotSaving = "; playing on without saving progress";

std::string Quoted(const fs::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Only a file SQLite itself finds damaged, or one that is not our store, is given up;
// every other failure (a lock, a full disk, a read-only file, an I/O error) may pass, and
// the good file behind it must survive.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Renames path (and the log files SQLite keeps beside it) to the first free
// path + ".corrupt-<n>", keeping every earlier casualty.
bool MoveAside(const fs::path& path, fs::path& aside, std::string& error) {
    for (int n = 1;; ++n) {
        aside = WithSuffix(path, ".corrupt-" + std::to_string(n));
        if (!Exists(aside) && !Exists(WithSuffix(aside, "-wal"))) break;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A log left behind belongs to the bad file; a fresh store must never replay it.
    for (const char* companion : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(path, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) fs::remove(from, ec);
    }
    fs::remove(WithSuffix(path, "-shm"), ec);
    return true;
}

// Why a stored value cannot be a preference value; null when it can, with value set.
const char* RowValue(sqlite3_stmt* select, PrefValue& value) {
    switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(select, 1);
            if (v < INT_MIN || v > INT_MAX) return "an integer outside the int range";
            value = static_cast<int>(v);
            return nullptr;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(select, 1);
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return "a number outside the float range";
            value = static_cast<float>(v);
            return nullptr;
        }
        case SQLITE_NULL:
            value = std::nanf("");
            return nullptr;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 1)));
            return nullptr;
        }
        default:
            return "a value that is neither int, float nor string";
    }
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(fs::path path) : path_(std::move(path)) { Open(); }

SqlitePrefStore::~SqlitePrefStore() {
    changedSinceFailure_ = true;
    Commit();
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqlitePrefStore::Open() {
    const fs::path parent = path_.parent_path();
    problem_ = PrefProblem::NotSaving;
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Warning("PREFS: cannot create folder " + Quoted(parent) + " (" + ec.message() + ")" + kNotSaving);
            return;
        }
    }
    std::string reason;
    if (!TakeLock(reason)) {
        Log::Warning("PREFS: " + reason + kNotSaving);
        return;
    }

    std::vector<Row> rows;
    int rc = Read(rows, reason, true);
    if (rc != SQLITE_OK && !IsCorruption(rc) && !IsBusy(rc)) {
        // An exclusive lock needs write access; a read-only file can still be read shared.
        Close();
        rows.clear();
        reason.clear();
        rc = Read(rows, reason, false);
    }
    if (IsCorruption(rc)) {
        Close();
        rows.clear();
        const std::string unreadable = "PREFS: " + Quoted(path_) + " is not a readable store (" + reason + ")";
        fs::path aside;
        std::string moveError;
        if (!MoveAside(path_, aside, moveError)) {
            Log::Warning(unreadable + " and cannot be moved aside (" + moveError + ")" + kNotSaving);
            return;
        }
        reason.clear();
        rc = Read(rows, reason, true);
        Log::Warning(unreadable + "; moved it to " + Quoted(aside) +
                     (rc == SQLITE_OK ? " and started a fresh one" : " but cannot start a fresh one (" + reason + ")" + kNotSaving));
    } else if (rc != SQLITE_OK) {
        Log::Warning("PREFS: cannot read " + Quoted(path_) + " (" + reason + ")" + kNotSaving);
    }
    // What could be read is played with, even when the rest could not.
    for (auto& [key, value] : rows) Remember(std::move(key), std::move(value));
    for (const std::string& line : skipped_) Log::Warning(line);
    skipped_.clear();
    if (rc != SQLITE_OK) {
        Close();
        return;
    }

    writable_ = true;
    problem_ = PrefProblem::None;
    if (PrepareWrites(reason) != SQLITE_OK) WriteFailed(reason);
}

bool SqlitePrefStore::TakeLock(std::string& reason) {
    const fs::path lock = WithSuffix(path_, ".lock");
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        reason = "cannot open the lock file " + Quoted(lock) + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (error == EWOULDBLOCK) {
        problem_ = PrefProblem::InUse;
        reason = "the data directory " + Quoted(path_.parent_path()) + " is in use by another copy of the game";
    } else {
        reason = "cannot lock " + Quoted(lock) + " (" + std::strerror(error) + ")";
    }
    return false;
}

// Everything that could reject the file only reads it, so a file moved aside is kept
// exactly as it was found.
int SqlitePrefStore::Read(std::vector<Row>& rows, std::string& reason, bool exclusive) {
    skipped_.clear();
    int rc = Connect(reason, exclusive);
    if (rc == SQLITE_OK) rc = Check(reason);
    if (rc == SQLITE_OK) rc = ReadSchema(rows, reason);
    if (rc != SQLITE_OK && reason.empty()) reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return rc;
}

int SqlitePrefStore::Connect(std::string& reason, bool exclusive) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The file is outside input: nothing in it may run code of its own when we touch it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return exclusive ? sqlite3_exec(db_, kLocking, nullptr, nullptr, nullptr) : SQLITE_OK;
}

int SqlitePrefStore::Check(std::string& reason) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1);", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (verdict != nullptr && std::string_view(verdict) == "ok") {
                rc = SQLITE_OK;
            } else {
                reason = verdict != nullptr ? verdict : "integrity check failed";
                rc = SQLITE_CORRUPT;
            }
        }
    }
    sqlite3_finalize(check);
    return rc;
}

int SqlitePrefStore::ReadSchema(std::vector<Row>& rows, std::string& reason) {
    sqlite3_stmt* schema = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, sql FROM sqlite_schema WHERE name = 'prefs';", -1, &schema,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(schema);
    if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;  // a new or empty file: the table is created next
    } else if (rc == SQLITE_ROW) {
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        if (type != nullptr && sql != nullptr && std::string_view(type) == "table" &&
            std::string_view(sql) == kTableSql) {
            rc = Load(rows);
        } else {
            // Not ours: it could never take our writes, so it goes the way of a damaged one.
            reason = "its prefs table has another shape";
            rc = SQLITE_NOTADB;
        }
    }
    sqlite3_finalize(schema);
    return rc;
}

bool SqlitePrefStore::Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
}

// A row that holds no preference value costs that key, with one line; the rest stand.
int SqlitePrefStore::Load(std::vector<Row>& rows) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        PrefValue value;
        const char* why = sqlite3_column_type(select, 0) != SQLITE_TEXT ? "a key that is not text" : RowValue(select, value);
        if (why != nullptr) {
            skipped_.push_back("PREFS: skipped \"" + key + "\" in " + Quoted(path_) + ": it holds " + why);
            continue;
        }
        rows.emplace_back(std::move(key), std::move(value));
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePrefStore::PrepareWrites(std::string& reason) {
    int rc = db_ != nullptr ? SQLITE_OK : Connect(reason, true);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSettings, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const bool prepared =
            Prepare("BEGIN IMMEDIATE;", begin_) &&
            Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                    upsert_) &&
            Prepare("COMMIT;", commit_) && Prepare("ROLLBACK;", rollback_);
        if (!prepared) rc = sqlite3_extended_errcode(db_);
    }
    if (rc != SQLITE_OK && reason.empty()) reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return rc;
}

void SqlitePrefStore::Changed(const std::string& key) {
    if (!writable_) return;
    if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) pending_.push_back(key);
    changedSinceFailure_ = true;
}

void SqlitePrefStore::Commit() {
    if (pending_.empty() || !changedSinceFailure_) return;
    std::string error;
    // A connection that failed is opened afresh: the cause (a file made read-only, say)
    // may have gone, and the old connection would keep it.
    const bool ready = commit_ != nullptr || PrepareWrites(error) == SQLITE_OK;
    if (ready && WritePending(error)) {
        pending_.clear();
        if (problem_ != PrefProblem::None) Log::Info("PREFS: saving to " + Quoted(path_) + " again");
        problem_ = PrefProblem::None;
        failureLogged_ = false;
        return;
    }
    WriteFailed(error);
}

void SqlitePrefStore::WriteFailed(const std::string& error) {
    Close();
    problem_ = PrefProblem::NotSaving;
    changedSinceFailure_ = false;
    // One line per run of failures: a full disk must not flood the log with every frame.
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::Warning("PREFS: cannot save to " + Quoted(path_) + " (" + error +
                 "); progress is not being saved, keeping it in memory and retrying with the next change");
}

bool SqlitePrefStore::WritePending(std::string& error) {
    auto step = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    bool ok = step(begin_);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const PrefValue* value = Find(*it);
        assert(value != nullptr);
        sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            if (std::isnan(*f)) {
                sqlite3_bind_null(upsert_, 2);
            } else {
                sqlite3_bind_double(upsert_, 2, *f);
            }
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = step(upsert_);
    }
    ok = ok && step(commit_);
    if (!ok && sqlite3_get_autocommit(db_) == 0) step(rollback_);
    return ok;
}

void SqlitePrefStore::Close() {
    for (sqlite3_stmt** statement : {&begin_, &upsert_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
