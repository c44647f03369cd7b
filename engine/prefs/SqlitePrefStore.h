#pragma once
// The preference store on disk: one SQLite file, read once into the cache at open; the
// values set during a frame are committed together, in one transaction, at its end.
//
// One copy of the game at a time owns the file: it holds an exclusive lock on
// path + ".lock" for as long as the store is open. A second copy finds the lock taken and
// plays on without saving, so it never overwrites the first one's progress.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    // Opens or creates the store at path, creating missing parent folders. Never throws;
    // every outcome but a clean open is told in one "PREFS:" log line:
    // - a file SQLite finds corrupt, or one that is no store of ours, is renamed to
    //   path + ".corrupt-<n>" and a fresh one takes its place;
    // - a row holding no preference value is skipped and the rest are kept;
    // - when the file cannot be read (locked, unreadable, an I/O error) or another copy
    //   holds it, the run keeps its values in memory only and never writes the file;
    // - when it was read but cannot be written (a full disk, a read-only file), writes are
    //   kept in memory and tried again with the next change.
    explicit SqlitePrefStore(std::filesystem::path path);
    // Commits what is still pending.
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // False when this run never writes the file: values last only as long as the process.
    bool IsPersistent() const { return writable_; }

    void Commit() override;
    PrefProblem Problem() const override { return problem_; }

protected:
    void Changed(const std::string& key) override;

private:
    using Row = std::pair<std::string, PrefValue>;

    void Open();
    bool TakeLock(std::string& reason);
    // These return an SQLite result code and set reason to what went wrong.
    // Exclusive keeps the file locked from the first read on (see kLocking).
    int Read(std::vector<Row>& rows, std::string& reason, bool exclusive);
    int Connect(std::string& reason, bool exclusive);
    int Check(std::string& reason);
    int ReadSchema(std::vector<Row>& rows, std::string& reason);
    int Load(std::vector<Row>& rows);
    int PrepareWrites(std::string& reason);
    bool Prepare(const char* sql, sqlite3_stmt*& statement);
    bool WritePending(std::string& error);
    void WriteFailed(const std::string& error);
    void Close();

    std::filesystem::path path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // Set once the file has been read under the lock: only then may this run write it.
    bool writable_ = false;
    PrefProblem problem_ = PrefProblem::None;
    // Keys whose cached value is not on disk yet: set since the last commit, or held back
    // by a failed one, so a disk that frees up loses nothing. Kept in the order they were
    // first set, so new rows land in the order the game wrote them.
    std::vector<std::string> pending_;
    // The lines for rows skipped by the last read, told once the read is settled.
    std::vector<std::string> skipped_;
    // A failed commit is tried again only once something new is set (or at close), so a
    // full disk costs no work in frames that change nothing.
    bool changedSinceFailure_ = false;
    bool failureLogged_ = false;
};

}  // namespace engine
