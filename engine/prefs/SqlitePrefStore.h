#pragma once
// The preference store on disk: one SQLite file, read once into the cache at open, every
// Set committed before it returns.
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    // Opens or creates the store at path, creating missing parent folders. A file that is
    // not a readable store is renamed to path + ".corrupt-<n>" and a fresh one takes its
    // place. Never throws: when no file can be used the values live in memory only. Either
    // event is told in one "PREFS:" log line.
    explicit SqlitePrefStore(std::filesystem::path path);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // False when no file could be opened and values last only as long as the process.
    bool IsPersistent() const { return db_ != nullptr; }

protected:
    void Persist(const std::string& key, const PrefValue& value) override;

private:
    enum class OpenResult { Ok, Unreadable, Busy };

    using Row = std::pair<std::string, PrefValue>;

    void Open();
    OpenResult TryOpen(std::string& reason);
    // These return an SQLite result code; reason is set when the file is readable but not ours.
    int Check(std::string& reason);
    int ReadSchema(std::vector<Row>& rows, std::string& reason);
    int Load(std::vector<Row>& rows, std::string& reason);
    bool Prepare(const char* sql, sqlite3_stmt*& statement);
    bool WritePending(std::string& error);
    void Close();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // Keys whose cached value is not yet on disk because a write failed; the next write
    // takes them along, so a disk that frees up loses nothing.
    std::set<std::string, std::less<>> pending_;
    bool writeFailureLogged_ = false;
};

}  // namespace engine
