#pragma once
// A flat map from a string key to one int, float or string, kept in memory for fast reads.
// Subclasses decide where a written value goes besides the cache, and when.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
// Ordered so a dump lists keys sorted; transparent so lookups by string_view never allocate.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// What the player should be told about saving: nothing, that written values are not
// reaching the disk, or that another copy of the game holds the saved progress.
enum class PrefProblem { None, NotSaving, InUse };

class PrefStore {
public:
    virtual ~PrefStore() = default;

    // The value under key, or null when the key is absent.
    const PrefValue* Find(std::string_view key) const;
    // Stores value under key, replacing whatever the key held, of any type.
    void Set(std::string_view key, PrefValue value);
    // Every key with its value, sorted by key.
    const PrefMap& All() const { return values_; }

    // Called at the end of every frame: makes every value set since the last commit
    // lasting, all together or none of them.
    virtual void Commit() {}
    virtual PrefProblem Problem() const { return PrefProblem::None; }

protected:
    // Called by Set once the cache holds the new value.
    virtual void Changed(const std::string& key) = 0;
    // Fills the cache without reporting a change (loading what is already stored).
    void Remember(std::string key, PrefValue value);

private:
    PrefMap values_;
};

}  // namespace engine
