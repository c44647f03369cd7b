/*
 * Keeps the value cache: Set updates the map and then reports the key through Changed, while
 * Remember fills it silently.
 */
#include "engine/prefs/PrefStore.h"

#include <utility>

namespace engine {

const PrefValue* PrefStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefStore::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    // Passes the map's own key, already a std::string, so none has to be built from the view.
    Changed(it->first);
}

void PrefStore::Remember(std::string key, PrefValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace engine
