/*
 * Translates control names into SDL codes and codes back into names. A name without a match gives
 * nullopt, and a code for which SDL returns a null name gives an empty string. Key names alone
 * pass through a cache that lives for the whole run and fills on first use; it has no lock, so
 * calls from several threads at once would race on it.
 */
#include "engine/input/InputNames.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace engine {

namespace {
// is_transparent together with equal_to<> lets find take the string_view as it is, so a cache hit
// builds no std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Game code asks for keys by name every frame; SDL's look-up is a linear scan of its tables.
std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>& KeyCache() {
    static std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> cache;
    return cache;
}
}  // namespace

std::optional<int32_t> InputNames::Key(std::string_view name) {
    auto& cache = KeyCache();
    if (auto it = cache.find(name); it != cache.end()) {
        // Unknown names are cached too, as SDLK_UNKNOWN, so a misspelt name costs one scan of
        // SDL's tables and not one per frame.
        if (it->second == SDLK_UNKNOWN) return std::nullopt;
        return it->second;
    }
    // SDL needs a zero-terminated string, which a string_view does not promise.
    const std::string text(name);
    const SDL_Keycode code = text.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(text.c_str());
    cache.emplace(text, code);
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return code;
}

std::optional<int> InputNames::MouseButton(std::string_view name) {
    if (name == "left") return 0;
    if (name == "right") return 1;
    if (name == "middle") return 2;
    return std::nullopt;
}

std::optional<int> InputNames::GamepadButton(std::string_view name) {
    const std::string text(name);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(text.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return static_cast<int>(b);
}

std::optional<int> InputNames::GamepadAxis(std::string_view name) {
    const std::string text(name);
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(text.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return static_cast<int>(a);
}

std::string InputNames::KeyName(int32_t key) {
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

std::string InputNames::GamepadButtonName(int button) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? name : "";
}

std::string InputNames::GamepadAxisName(int axis) {
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    return name ? name : "";
}

}  // namespace engine
