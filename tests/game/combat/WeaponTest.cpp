// The carried-weapon record: wear by use or by hit, the breaking sound of the last hit and
// the debris left where the hand model was.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/Registration.h"
#include "game/combat/Weapon.h"

namespace {

using D = DEGENERATETYPE;

// One use is taken off first and the result is then held between 0 and 1000: 5000 becomes 4999 and
// is cut to 1000, while 0 and -4 drop below zero and come back as 0.
TEST(WeaponTest, AUseTakesOneAwayWithinZeroToAThousand) {
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{-4, 0}, Case{5000, 1000}}) {
        Weapon w;
        w.timesToUse = c.before;
        w.useWeapon();
        EXPECT_EQ(w.timesToUse, c.after) << c.before;
    }
}

TEST(WeaponTest, AHitWearsOnlyAWeaponThatWearsByHitsAndTheLastOneSoundsLikeBreaking) {
    struct Case {
        D type;
        int before, after;
        bool breakingSound;
    };
    // The breaking sound depends on the count after the hit, not on the kind of wear. Going from 2
    // to 1 swaps the sound, and a weapon that wears by use and already stands at 1 swaps it too,
    // without losing a use.
    for (const Case c : {Case{D::DEGENERATEONHIT, 3, 2, false}, Case{D::DEGENERATEONHIT, 2, 1, true},
                         Case{D::DEGENERATEONUSE, 2, 2, false}, Case{D::DEGENERATEONUSE, 1, 1, true}}) {
        SCOPED_TRACE(c.before);
        Weapon w;
        w.degenerateType = c.type;
        w.timesToUse = c.before;
        w.breakSound = "WeaponBreak";
        w.damageObject.hitSFX = "BatHit";
        w.onHitSomething();
        EXPECT_EQ(w.timesToUse, c.after);
        EXPECT_EQ(w.damageObject.hitSFX, c.breakingSound ? "WeaponBreak" : "BatHit");
    }
}

TEST(WeaponTest, BreakingLeavesDebrisWhereTheHandModelIsAndNothingWithoutEither) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    engine::World world;
    engine::GameObject& debris = world.CreateGameObject("Splinters");
    engine::GameObject& hand = world.CreateGameObject("BatInHand");
    hand.transform().SetPosition({2.0f, 1.1f, -0.4f});
    // Counting by the clone's name keeps the template, which lives in the same world as Splinters,
    // from being taken for debris.
    const auto copies = [&] {
        int n = 0;
        for (const auto& o : world.objects()) n += o->name == "Splinters(Clone)" ? 1 : 0;
        return n;
    };

    // The calls add one reference at a time: neither, then the debris alone, then both. The first
    // two must return without creating a copy.
    Weapon w;
    w.BreakWeapon();
    w.WeaponEndState = &debris;
    w.BreakWeapon();
    EXPECT_EQ(copies(), 0) << "no hand model: nowhere to leave it";
    w.playerHandPrefab = &hand;
    w.BreakWeapon();
    ASSERT_EQ(copies(), 1);
    for (const auto& o : world.objects()) {
        if (o->name == "Splinters(Clone)") {
            EXPECT_EQ(o->transform().position(), hand.transform().position());
        }
    }
}

}  // namespace
