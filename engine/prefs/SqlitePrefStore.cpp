#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cassert>
#include <cfloat>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Long enough to wait out another instance's commit, short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 1000;

// WAL with synchronous=FULL: a commit returns only after the log is fsynced, so a Set that
// returned survives power loss, not only a killed process (with NORMAL a commit may still
// sit in the OS page cache). WAL needs one fsync per commit where a rollback journal needs
// several, and the game writes on rare events (purchases, results, settings), so the cost
// is never felt in play.
constexpr const char* kSettings = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// STRICT keeps ANY values exactly as bound: an int stays INTEGER, a float REAL, a string
// TEXT, even "12". SQLite stores a NaN float as NULL, so NULL reads back as NaN. kTableSql
// is the text SQLite keeps for the table, by which a file is recognised as ours.
constexpr const char* kTableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;";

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

}  // namespace

SqlitePrefStore::SqlitePrefStore(fs::path path) : path_(std::move(path)) { Open(); }

SqlitePrefStore::~SqlitePrefStore() { Close(); }

void SqlitePrefStore::Open() {
    const std::string memoryOnly = "; keeping preferences in memory only";
    const fs::path parent = path_.parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Warning("PREFS: cannot create folder " + Quoted(parent) + " (" + ec.message() + ")" +
                         memoryOnly);
            return;
        }
    }

    std::string reason;
    const OpenResult result = TryOpen(reason);
    if (result == OpenResult::Ok) return;
    if (result == OpenResult::Busy) {
        Log::Warning("PREFS: " + Quoted(path_) + " is held by another process (" + reason + ")" + memoryOnly);
        return;
    }
    if (!Exists(path_)) {
        Log::Warning("PREFS: cannot create " + Quoted(path_) + " (" + reason + ")" + memoryOnly);
        return;
    }

    const std::string unreadable = "PREFS: " + Quoted(path_) + " is not a readable store (" + reason + ")";
    fs::path aside;
    std::string moveError;
    if (!MoveAside(path_, aside, moveError)) {
        Log::Warning(unreadable + " and cannot be moved aside (" + moveError + ")" + memoryOnly);
        return;
    }
    std::string freshReason;
    if (TryOpen(freshReason) != OpenResult::Ok) {
        Log::Warning(unreadable + "; moved it to " + Quoted(aside) + " but cannot create a fresh one (" +
                     freshReason + ")" + memoryOnly);
        return;
    }
    Log::Warning(unreadable + "; moved it to " + Quoted(aside) + " and started a fresh one");
}

// Everything that could reject the file only reads it, so a file moved aside is kept
// exactly as it was found; only a file accepted as ours is switched to WAL.
SqlitePrefStore::OpenResult SqlitePrefStore::TryOpen(std::string& reason) {
    std::vector<Row> rows;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        // The file is outside input: nothing in it may run code of its own when we touch it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        rc = Check(reason);
    }
    if (rc == SQLITE_OK) rc = ReadSchema(rows, reason);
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
    if (rc == SQLITE_OK) {
        for (auto& [key, value] : rows) Remember(std::move(key), std::move(value));
        return OpenResult::Ok;
    }
    if (reason.empty()) reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return IsBusy(rc) ? OpenResult::Busy : OpenResult::Unreadable;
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
            rc = Load(rows, reason);
        } else {
            reason = "its prefs table has another shape";
            rc = SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(schema);
    return rc;
}

bool SqlitePrefStore::Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
}

int SqlitePrefStore::Load(std::vector<Row>& rows, std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Every row must be one we could have written; anything else means the file is not ours.
    while (reason.empty() && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            reason = "a key that is not text";
            break;
        }
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    reason = "an integer out of range";
                } else {
                    rows.emplace_back(std::move(key), static_cast<int>(v));
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(select, 1);
                if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
                    reason = "a number out of float range";
                } else {
                    rows.emplace_back(std::move(key), static_cast<float>(v));
                }
                break;
            }
            case SQLITE_NULL:
                rows.emplace_back(std::move(key), std::nanf(""));
                break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                rows.emplace_back(std::move(key),
                                  std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 1))));
                break;
            }
            default:
                reason = "a value that is neither int, float nor string";
                break;
        }
    }
    sqlite3_finalize(select);
    if (!reason.empty()) return SQLITE_CORRUPT;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePrefStore::Persist(const std::string& key, const PrefValue&) {
    if (db_ == nullptr) return;
    pending_.insert(key);
    std::string error;
    if (WritePending(error)) {
        pending_.clear();
        writeFailureLogged_ = false;
        return;
    }
    // One line per run of failures: a full disk must not flood the log with every Set.
    if (!writeFailureLogged_) {
        writeFailureLogged_ = true;
        Log::Warning("PREFS: cannot write \"" + key + "\" to " + Quoted(path_) + " (" + error +
                     "); keeping it in memory and retrying with the next write");
    }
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
