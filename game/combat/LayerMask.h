#pragma once
// A set of layers written in content files by name ("CollisionLayer": ["Environment"]),
// held as the bit mask the physics queries take.
#include <cstdint>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Schema.h"

struct LayerMask {
    uint32_t value = 0;
};

namespace engine {
template <>
struct FieldTraits<LayerMask> {
    static void Load(LayerMask& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) detail::Expect(ctx, "a list of layer names");
        out.value = 0;
        for (const Json& name : j) {
            if (!name.is_string()) detail::Expect(ctx, "layer names");
            const int layer = Layers::NameToLayer(name.get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer '" + name.get<std::string>() + "'");
            out.value |= 1u << layer;
        }
    }
    static Json Save(const LayerMask& m) {
        Json names = Json::array();
        for (int layer = 0; layer < 32; ++layer) {
            if (m.value & (1u << layer)) names.push_back(Layers::LayerToName(layer));
        }
        return names;
    }
    static void Copy(LayerMask& dst, const LayerMask& src, const CopyContext&) { dst = src; }
};
}  // namespace engine
