#pragma once
// The game's preference calls, forwarded to the store in use (an in-memory one until the
// app installs the file store). An absent key, or one holding another type, reads as the
// fallback: 0, 0.0f or "" unless given.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefs/PrefStore.h"

namespace engine {

class World;

class PlayerPrefs {
public:
    // Makes store the current one; null installs a fresh in-memory store.
    static void Use(std::unique_ptr<PrefStore> store);
    static PrefStore& Store();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    // A key holds one type at a time: setting it with another type replaces the old value.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Commits the values set since the last commit, all together.
    static void Commit();
    // Commits at the end of every frame of world: a frame's writes land together or not at all.
    static void CommitEachFrame(World& world);
    // What the player should be told about saving (nothing, not saving, in use elsewhere).
    static PrefProblem Problem();

    // Every key with its typed value, sorted by key (the scene runner's dump).
    static const PrefMap& All();
    // Writes each key of a JSON object: integers as int, other numbers as float, strings as
    // string. Anything else rejects the whole map with one "PREFS:" log line and returns
    // false, writing nothing.
    static bool SeedFromJson(const nlohmann::json& map);
};

}  // namespace engine
