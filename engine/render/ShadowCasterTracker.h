#pragma once
// Tells the sun's shadow casters that stand still from those that move, so the still ones
// can be drawn into a kept shadow map once and left there while none of them changes. An
// item is followed by the component that draws it. A caster first seen stands still (a
// scene's scenery is kept from its first frame); one that changes its mesh or place moves
// until it has kept them for kSettleFrames frames.
#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class ShadowCasterTracker {
public:
    // Long enough that a thrown crate's short pause does not cost two redraws of the kept
    // map (one as it settles, one as it moves off again).
    static constexpr uint32_t kSettleFrames = 30;

    // Whether an item throws a shadow at all: opaque and casting.
    static bool Casts(const DrawItem& item) { return item.material.castShadows && !item.material.transparent; }

    // Looks at this frame's items, in the order the scene gives them every frame.
    void Update(const std::vector<DrawItem>& items);
    // Whether this frame's item i is a caster that stands still.
    bool still(size_t item) const { return item < still_.size() && still_[item] != 0; }
    // Changes whenever a caster starts or stops standing still, or a still one changes.
    uint64_t stillSignature() const { return signature_; }

private:
    struct Record {
        uint32_t generation = 0;
        uint64_t look = 0;  // mesh and model matrix, hashed
        uint32_t steadyFrames = 0;
    };
    static uint64_t Look(const DrawItem& item);

    std::vector<Record> records_;  // by the drawing component's handle slot
    std::vector<uint8_t> still_;   // by item
    uint64_t signature_ = 0;
};

}  // namespace engine
