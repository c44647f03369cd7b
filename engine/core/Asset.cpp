/*
 * Loads assets by type and key through one loader per type and shares the results from a cache.
 * Both maps are function-local statics, built on first use, so even a registration during static
 * initialisation finds them ready.
 */
#include "engine/core/Asset.h"

#include "engine/core/ContentError.h"

namespace engine {

std::map<std::type_index, Assets::ErasedLoader>& Assets::Loaders() {
    static std::map<std::type_index, ErasedLoader> loaders;
    return loaders;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Assets::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    return cache;
}

std::shared_ptr<Asset> Assets::LoadErased(std::type_index type, const std::string& key) {
    auto cached = Cache().find({type, key});
    if (cached != Cache().end()) return cached->second;
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        throw ContentError(key, "", "no loader for this kind of asset");
    }
    std::shared_ptr<Asset> asset = loader->second(key);
    // A failed load is never cached, so the next request runs the loader again.
    if (!asset) throw ContentError(key, "", "asset did not load");
    asset->key = key;
    Cache()[{type, key}] = asset;
    return asset;
}

}  // namespace engine
