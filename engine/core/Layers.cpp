/*
 * Keeps the layer names and collision pairs of config/layers.json in one static table. Lookups go
 * through Table(), which reads the file on first use and again after Reload, so even a plain query
 * can throw ContentError. A layer is its position in the file's list, 0 to 31, and the same number
 * is its bit in masks and collision rows.
 */
#include "engine/core/Layers.h"

#include <cstdint>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

namespace engine {
namespace {
struct LayerTable {
    bool loaded = false;
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collides;  // bit b of entry a: layers a and b collide
};

// {"layers": [name, ...], "ignoreCollisions": [[layer, layer], ...]}; any other shape is
// a content error with the path of the part that is wrong.
LayerTable Read() {
    const std::string file = Content::Path("config/layers.json");
    const Json j = Content::ReadJson(file);
    if (!j.is_object()) throw ContentError(file, "", "expected {\"layers\": [...], \"ignoreCollisions\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "layers" && it.key() != "ignoreCollisions") throw ContentError(file, "/" + it.key(), "unknown key");
    }
    LayerTable table;
    // Layers collide unless a pair says otherwise, unnamed ones included.
    table.collides.fill(0xFFFFFFFFu);
    if (!j.contains("layers")) throw ContentError(file, "/layers", "missing");
    const Json& names = j["layers"];
    if (!names.is_array() || names.size() > 32) throw ContentError(file, "/layers", "expected at most 32 names");
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string()) throw ContentError(file, "/layers/" + std::to_string(i), "expected a name");
        table.names[i] = names[i].get<std::string>();
    }
    if (j.contains("ignoreCollisions")) {
        const Json& pairs = j["ignoreCollisions"];
        if (!pairs.is_array()) throw ContentError(file, "/ignoreCollisions", "expected an array of [layer, layer]");
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string path = "/ignoreCollisions/" + std::to_string(i);
            if (!pairs[i].is_array() || pairs[i].size() != 2) throw ContentError(file, path, "expected [layer, layer]");
            int ab[2];
            for (int k = 0; k < 2; ++k) {
                ab[k] = -1;
                const Json& name = pairs[i][k];
                for (int l = 0; l < 32 && name.is_string(); ++l) {
                    // Slots past the end of the list hold empty names, which must not count as a
                    // match.
                    if (!table.names[l].empty() && table.names[l] == name.get<std::string>()) ab[k] = l;
                }
                if (ab[k] < 0) throw ContentError(file, path + "/" + std::to_string(k), "unknown layer");
            }
            // Both rows are cleared so Collide answers the same either way round. For layers 3 and
            // 5, row 3 loses bit 5 (0xFFFFFFDF) and row 5 loses bit 3 (0xFFFFFFF7).
            table.collides[ab[0]] &= ~(1u << ab[1]);
            table.collides[ab[1]] &= ~(1u << ab[0]);
        }
    }
    table.loaded = true;
    return table;
}

LayerTable& Stored() {
    static LayerTable table;
    return table;
}

LayerTable& Table() {
    // If Read throws, nothing is assigned and loaded stays false, so the next lookup tries again.
    if (!Stored().loaded) Stored() = Read();
    return Stored();
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unused slot.
    if (name.empty()) return -1;
    const LayerTable& t = Table();
    for (int i = 0; i < 32; ++i) {
        if (t.names[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Table().names[layer] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int l = NameToLayer(n);
        // Unknown names add nothing; layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool Layers::Collide(int a, int b) {
    // Also keeps the shift below within the 32 bits of a row.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (Table().collides[a] >> b) & 1u;
}

// Only marks the table as stale; the next lookup reads the file.
void Layers::Reload() { Stored().loaded = false; }

// Reads the table now if needed, so a bad file is reported here and not at some later lookup.
void Layers::Load() { Table(); }

}  // namespace engine
