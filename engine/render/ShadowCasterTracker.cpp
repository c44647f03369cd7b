/*
 * Compares each caster's mesh and matrix hash with the one recorded for its owner last time, marks
 * those that have settled, and folds them into one signature. An unchanged signature tells that
 * the kept shadow map still fits. The hash depends on order, so items must come in a stable order.
 */
#include "engine/render/ShadowCasterTracker.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

}  // namespace

// Hashes field by field, so struct padding cannot disturb the result. The matrix is compared by
// its bytes, so the smallest change counts as movement.
uint64_t ShadowCasterTracker::Look(const DrawItem& item) {
    uint64_t hash = Mix(kFnvBasis, &item.mesh.index, sizeof item.mesh.index);
    hash = Mix(hash, &item.mesh.generation, sizeof item.mesh.generation);
    float model[16];
    std::memcpy(model, &item.model[0][0], sizeof model);
    return Mix(hash, model, sizeof model);
}

void ShadowCasterTracker::Update(const std::vector<DrawItem>& items) {
    still_.assign(items.size(), 0);
    uint64_t signature = kFnvBasis;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // Jointed figures are posed every frame; items with no owner cannot be followed.
        if (!Casts(item) || item.parts != nullptr || item.ownerSlot == 0) continue;
        if (item.ownerSlot >= records_.size()) records_.resize(item.ownerSlot + 1);
        Record& r = records_[item.ownerSlot];
        const uint64_t look = Look(item);
        // A new generation means the slot has another owner. It starts out settled, whereas a
        // changed look starts at 0 and is still again on the 30th unchanged update.
        if (r.generation != item.ownerGeneration) {
            r = Record{item.ownerGeneration, look, kSettleFrames};
        } else if (r.look != look) {
            r = Record{item.ownerGeneration, look, 0};
        } else if (r.steadyFrames < kSettleFrames) {
            ++r.steadyFrames;
        }
        if (r.steadyFrames < kSettleFrames) continue;
        still_[i] = 1;
        // Slot and generation go in along with the look, so swapping one caster for an identical
        // one still changes the signature.
        signature = Mix(signature, &item.ownerSlot, sizeof item.ownerSlot);
        signature = Mix(signature, &item.ownerGeneration, sizeof item.ownerGeneration);
        signature = Mix(signature, &look, sizeof look);
    }
    signature_ = signature;
}

}  // namespace engine
