/*
 * Feeds hand-built draw lists to a ShadowCasterTracker and checks which entries it reports as
 * still and when the signature over the still ones changes. A call to Update stands for one frame,
 * and still(i) is then asked with an index into the list just passed. The tracker carries what it
 * has seen from one Update to the next, so the order and number of calls decide the outcome.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowCasterTracker.h"

namespace engine {
namespace {

// Mesh and generation are the same for all callers, so two casters differ by slot and x alone. A
// test that needs a new component in an old slot changes ownerGeneration afterwards.
DrawItem Caster(uint32_t slot, float x) {
    DrawItem item;
    item.mesh = MeshHandle{1, 1};
    item.model = glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f});
    item.ownerSlot = slot;
    item.ownerGeneration = 1;
    return item;
}

TEST(ShadowCasterTracker, ACasterStandsStillFromItsFirstFrameUntilItMovesAndAgainOnceSettled) {
    ShadowCasterTracker tracker;
    std::vector<DrawItem> items = {Caster(5, 0.0f), Caster(6, 2.0f)};
    tracker.Update(items);
    EXPECT_TRUE(tracker.still(0));
    EXPECT_TRUE(tracker.still(1));
    const uint64_t standing = tracker.stillSignature();
    tracker.Update(items);
    EXPECT_EQ(tracker.stillSignature(), standing) << "nothing changed";

    items[1].model = glm::translate(glm::mat4(1.0f), {2.5f, 0.0f, 0.0f});
    tracker.Update(items);
    EXPECT_TRUE(tracker.still(0));
    EXPECT_FALSE(tracker.still(1));
    EXPECT_NE(tracker.stillSignature(), standing);
    // The update that saw the move was the first non-still frame; this loop adds kSettleFrames - 1
    // more. The next unchanged update is the kSettleFrames-th since the move, and the caster
    // counts as still again.
    for (uint32_t frame = 1; frame < ShadowCasterTracker::kSettleFrames; ++frame) {
        tracker.Update(items);
        EXPECT_FALSE(tracker.still(1)) << "frame " << frame << " after the move";
    }
    tracker.Update(items);
    EXPECT_TRUE(tracker.still(1)) << "settled where it stopped";
}

TEST(ShadowCasterTracker, TheSignatureChangesWhenAStillCasterGoesOrAnotherComponentTakesItsSlot) {
    ShadowCasterTracker tracker;
    const std::vector<DrawItem> both = {Caster(5, 0.0f), Caster(6, 2.0f)};
    tracker.Update(both);
    const uint64_t standing = tracker.stillSignature();
    // The remaining caster is unchanged and still, so the new signature can come from nothing but
    // the missing one.
    tracker.Update({both[0]});
    EXPECT_NE(tracker.stillSignature(), standing);
    std::vector<DrawItem> reborn = both;
    // Slot and position stay as they were and just the generation differs, so the signature has to
    // take in the generation as well as the slot.
    reborn[1].ownerGeneration = 2;
    tracker.Update(reborn);
    EXPECT_TRUE(tracker.still(1)) << "a new component is seen for the first time";
    EXPECT_NE(tracker.stillSignature(), standing);
}

TEST(ShadowCasterTracker, FiguresUnownedBlendedAndNonCastingItemsNeverStandStill) {
    PartPalette palette;
    struct Case {
        const char* what;
        void (*make)(DrawItem&, const PartPalette*);
    };
    const Case cases[] = {
        {"a jointed figure", [](DrawItem& i, const PartPalette* p) { i.parts = p; }},
        {"no owner", [](DrawItem& i, const PartPalette*) { i.ownerSlot = 0; }},
        {"blended", [](DrawItem& i, const PartPalette*) { i.material.transparent = true; }},
        {"casting no shadow", [](DrawItem& i, const PartPalette*) { i.material.castShadows = false; }},
    };
    for (const Case& c : cases) {
        ShadowCasterTracker tracker;
        std::vector<DrawItem> items = {Caster(5, 0.0f)};
        c.make(items[0], &palette);
        // The first frame plus kSettleFrames unchanged ones is as long as a moved caster needs to
        // settle, so these items are not just waiting for their turn.
        for (uint32_t frame = 0; frame <= ShadowCasterTracker::kSettleFrames; ++frame) tracker.Update(items);
        EXPECT_FALSE(tracker.still(0)) << c.what;
    }
}

}  // namespace
}  // namespace engine
