/*
 * Serves static preference calls from one process-wide PrefStore, which Use can replace. Getters
 * look the key up and check the type it holds; setters, Commit and Problem pass straight to the
 * store. SeedFromJson converts a whole JSON object into a list first and sets values only once
 * each entry has passed.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

// Never holds null: it starts with a store, and Use swaps a null for a fresh one, so the other
// methods dereference it unchecked.
std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}

// Types are not converted: a key holding the int 3 gives null for float, so GetFloat returns its
// fallback. The pointer leads into the store's map, so read it before the key is set again or the
// store is replaced.
template <typename T>
const T* Typed(std::string_view key) {
    const PrefValue* value = Current()->Find(key);
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}

// Converts one seed entry; false, with the reason in why, when it is no preference value.
bool SeedValue(const nlohmann::json& json, PrefValue& value, std::string& why) {
    if (json.is_number_integer()) {
        // Unsigned values are compared without a cast to long long, where 18446744073709551615
        // would turn into -1 and pass. 3000000000 is refused, being above INT_MAX (2147483647).
        const bool fits = json.is_number_unsigned() ? json.get<unsigned long long>() <= INT_MAX
                                                    : json.get<long long>() >= INT_MIN &&
                                                          json.get<long long>() <= INT_MAX;
        if (!fits) {
            why = "an integer outside the int range";
            return false;
        }
        value = json.get<int>();
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        // Checked as a double before narrowing: 1e39 is beyond FLT_MAX (about 3.4e38) and is
        // refused, while 0.1 passes and is rounded to a float.
        if (std::fabs(number) > FLT_MAX) {
            why = "a number outside the float range";
            return false;
        }
        value = static_cast<float>(number);
    } else if (json.is_string()) {
        value = json.get<std::string>();
    } else {
        why = std::string("a ") + json.type_name() + ", not an int, float or string";
        return false;
    }
    return true;
}

}  // namespace

void PlayerPrefs::Use(std::unique_ptr<PrefStore> store) {
    // The old store is destroyed here, so references from Store or All must not be kept across
    // this call.
    Current() = store != nullptr ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

PrefStore& PlayerPrefs::Store() { return *Current(); }

bool PlayerPrefs::HasKey(std::string_view key) { return Current()->Find(key) != nullptr; }

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    const int* value = Typed<int>(key);
    return value != nullptr ? *value : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const float* value = Typed<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Typed<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Current()->Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current()->Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current()->Set(key, std::string(value));
}

void PlayerPrefs::Commit() { Current()->Commit(); }
void PlayerPrefs::CommitEachFrame(World& world) {
    // The callback captures nothing and finds the store when it runs, so a store installed later
    // by Use is the one committed.
    world.hooks().endOfFrame.push_back([] { Commit(); });
}
PrefProblem PlayerPrefs::Problem() { return Current()->Problem(); }

const PrefMap& PlayerPrefs::All() { return Current()->All(); }

bool PlayerPrefs::SeedFromJson(const nlohmann::json& map) {
    if (!map.is_object()) {
        Log::Warning(std::string("PREFS: seed rejected: expected an object of key to value, got a ") +
                     map.type_name());
        return false;
    }
    std::vector<std::pair<std::string, PrefValue>> entries;
    for (const auto& [key, json] : map.items()) {
        PrefValue value;
        std::string why;
        if (!SeedValue(json, value, why)) {
            Log::Warning("PREFS: seed rejected: \"" + key + "\" holds " + why);
            return false;
        }
        entries.emplace_back(key, std::move(value));
    }
    // Nothing is set before this point, so a bad last entry leaves no trace of the good ones
    // before it.
    for (auto& [key, value] : entries) Current()->Set(key, std::move(value));
    return true;
}

}  // namespace engine
