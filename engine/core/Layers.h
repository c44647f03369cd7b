#pragma once
// Named layers 0-31 from content/config/layers.json, and which pairs collide.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // A bit mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool Collide(int a, int b);
    // Reloads from the content root (tests that change the root).
    static void Reload();
    // Reads the file now if it is not read yet, so a broken one fails where a scene loads.
    static void Load();
};

}  // namespace engine
