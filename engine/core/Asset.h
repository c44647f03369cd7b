#pragma once
// Assets referenced from content files as "@folder/name" (clips, controllers, sounds,
// sprites, textures, text resources). Each asset type registers a loader; loaded assets
// are shared and cached by key.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string key;  // "anim/player.controller", without the '@'
};

class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& key)>;

    // Replaces any loader of the same type.
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader](const std::string& key) -> std::shared_ptr<Asset> {
            return loader(key);
        };
    }

    // The cached asset, loading it on first use. A loader throws ContentError on failure;
    // a type with no loader throws too.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& key) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), key));
    }

    // Adds an asset made in code (tests, procedural content) under a key.
    template <class T>
    static void Put(const std::string& key, std::shared_ptr<T> asset) {
        asset->key = key;
        Cache()[{std::type_index(typeid(T)), key}] = asset;
    }

    static void ClearCache() { Cache().clear(); }

private:
    using ErasedLoader = std::function<std::shared_ptr<Asset>(const std::string&)>;
    static std::map<std::type_index, ErasedLoader>& Loaders();
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Cache();
    static std::shared_ptr<Asset> LoadErased(std::type_index type, const std::string& key);
};

}  // namespace engine
