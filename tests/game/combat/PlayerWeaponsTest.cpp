// The player's carried weapons and the items lying in the street, with the shipped pickups:
// taking one in range, using it until it wears out and breaks, and health that heals once.
#include <memory>
#include <string>
#include <vector>

#include "FightFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/MannequinRenderer.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/WeaponPickup.h"
#include "game/effects/AudioPlayer.h"
#include "game/effects/GameManager1.h"

namespace fight_test {
namespace {

using U = UNITSTATE;
using D = DEGENERATETYPE;

// The device stays null until Sounds is called, so a test that counts plays has to call it first.
class PlayerWeapons : public FightTest {
protected:
    // A sound library whose every named sound is one clip of that name, on a recording device.
    void Sounds(Fight& f, const std::vector<std::string>& names) {
        device = &engine::AudioSystem::UseNullDevice();
        // The volume is a static shared by all tests, so it is set here and not left to whatever
        // ran before.
        GameManager1::sound_volume = 1.0f;
        std::vector<AudioItem> items;
        for (const std::string& n : names) {
            AudioItem item;
            item.name = n;
            // 2205 samples at 22050 Hz make a tenth of a second of silence; plays are counted by
            // the clip's name, so its content does not matter.
            item.clip = {std::make_shared<engine::AudioClip>(n, 22050, std::vector<float>(2205, 0.0f))};
            items.push_back(item);
        }
        engine::GameObject& library = f.world.CreateGameObject("AudioPlayer");
        // Keeps the library's own source from starting by itself and adding a play to the record.
        library.AddComponent<engine::AudioSource>().playOnAwake = false;
        library.AddComponent<AudioPlayer>().AudioList = items;
    }
    static engine::GameObject& Lay(Fight& f, const char* prefab, const glm::vec3& at) {
        return f.world.Instantiate(f.world.scenes().Prefab(prefab), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    static int Named(const Fight& f, const std::string& name) {
        int n = 0;
        // Destroyed objects may still be in the world's list, so they are skipped.
        for (const auto& o : f.world.objects()) n += o->name == name && !o->isDestroyed() ? 1 : 0;
        return n;
    }
    static engine::MannequinWeapon InFist(const Fight& f) {
        // This is what the renderer draws in the hand. Tests compare it with GetCurrentWeapon,
        // since the two could part ways.
        return f.fighter->GetComponentInChildren<engine::MannequinRenderer>()->weapon;
    }
    // The shipped bat, with the wear it is given here.
    static Weapon Bat(Fight& f, D type, int uses) {
        // The weapon is copied out of the prefab, so changing its wear here leaves the shipped one
        // as it was.
        Weapon w = f.world.scenes().Prefab("pickup_bat").GetComponentInChildren<WeaponPickup>(true)->weapon;
        w.degenerateType = type;
        w.timesToUse = uses;
        return w;
    }
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(PlayerWeapons, WalkingUpToAKnifeAndPunchingTakesItIntoTheHand) {
    Fight f;
    f.Fighter();
    engine::GameObject& pickup = Lay(f, "pickup_knife", {-2.0f, 0.0f, 0.0f});
    // The Ref turns false once the object is destroyed, which a plain reference could not tell.
    const engine::Ref<engine::GameObject> pickupRef = &pickup;
    f.Steps(2);
    PlayerCombat& pc = f.combat();
    EXPECT_FALSE(pc.itemInRange);
    const engine::Transform* hint = pickup.transform().Find("Range")->Find("Hint");
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "the marker shows only in range";

    f.Stick(1.0f, 0.0f);
    ASSERT_TRUE(f.StepUntil([&] { return static_cast<bool>(pc.itemInRange); }, 2.0f));
    f.Stick(0.0f, 0.0f);
    f.Steps(3);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    f.Press("Punch");
    EXPECT_EQ(f.state(), U::PICKUPITEM);
    // Punch near an item starts the pick-up, but the weapon arrives later in the move, so the hand
    // is checked after a wait.
    f.Seconds(0.4f);
    ASSERT_NE(pc.GetCurrentWeapon(), nullptr);
    EXPECT_EQ(pc.GetCurrentWeapon()->weaponName, "Knife");
    EXPECT_EQ(pc.GetCurrentWeapon()->playerHandPrefab->transform().parent(), pc.weaponBone.get());
    EXPECT_EQ(InFist(f), engine::MannequinWeapon::Knife);
    EXPECT_FALSE(pickupRef) << "the whole item is gone";
    EXPECT_EQ(f.state(), U::IDLE);
}

// The pick-up is interrupted two steps in, before it lands, either by a blow to the fighter or by
// the item vanishing. The later 0.5 s wait is longer than the 0.4 s in which the test above sees a
// pick-up completed, so a weapon still on its way would have arrived.
TEST_F(PlayerWeapons, ABlowOrTheItemGoingBeforeThePickUpLandsLeavesTheHandEmpty) {
    for (const bool blow : {true, false}) {
        SCOPED_TRACE(blow ? "a blow" : "the item goes");
        Fight f;
        f.Fighter();
        f.Seconds(0.5f);  // past the threshold between blows
        engine::GameObject& pickup = Lay(f, "pickup_knife", {-0.6f, 0.0f, 0.0f});
        PlayerCombat& pc = f.combat();
        ASSERT_TRUE(f.StepUntil([&] { return static_cast<bool>(pc.itemInRange); }, 1.0f));
        f.Press("Punch");
        f.Steps(2);
        if (blow) {
            DamageObject punch;
            punch.damage = 1;
            pc.Hit(punch);
        } else {
            f.world.Destroy(&pickup);
        }
        f.Seconds(0.5f);
        EXPECT_EQ(pc.GetCurrentWeapon(), nullptr);
        EXPECT_EQ(InFist(f), engine::MannequinWeapon::None);
    }
}

// Each press takes one use off at once, giving 2, 1 and 0, but the weapon stays in the hand until
// the blow is over. That holds for the third swing too: at zero uses it is still there 0.06 s
// before the blow's end and gone shortly after.
TEST_F(PlayerWeapons, AWeaponWornByUseBreaksItsBlowsLengthAfterTheLastUseWithItsSound) {
    Fight f;
    Sounds(f, {"WeaponBreak", "BatHit"});
    f.Fighter();
    f.Seconds(0.5f);
    PlayerCombat& pc = f.combat();
    pc.equipWeapon(Bat(f, D::DEGENERATEONUSE, 3));
    // Read before the loop, because the weapon no longer exists once it has broken.
    const float duration = pc.GetCurrentWeapon()->damageObject.duration;
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        f.Press("Punch");
        EXPECT_EQ(f.state(), U::USEWEAPON);
        EXPECT_EQ(pc.lastAttackInput, "WeaponAttack");
        ASSERT_NE(pc.GetCurrentWeapon(), nullptr);
        EXPECT_EQ(pc.GetCurrentWeapon()->timesToUse, 3 - use);
        f.Seconds(duration - 0.06f);
        EXPECT_NE(pc.GetCurrentWeapon(), nullptr) << "still in the hand while the blow plays";
        ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::IDLE; }, 1.0f));
        f.Steps(2);
    }
    EXPECT_EQ(pc.GetCurrentWeapon(), nullptr);
    EXPECT_EQ(device->CountPlays("WeaponBreak"), 1);
    EXPECT_EQ(Named(f, "WeaponDebris(Clone)"), 1) << "debris where the bat was";
    EXPECT_EQ(InFist(f), engine::MannequinWeapon::None);
    f.Press("Punch");
    EXPECT_EQ(f.state(), U::PUNCH) << "bare fists again";
}

// With wear by hits, the first hit brings the two uses down to one and swaps the hit sound for the
// breaking sound. The weapon then survives until the next use, which finishes it even with nobody
// there to hit.
TEST_F(PlayerWeapons, AWeaponWornByHitsWithTwoUsesBreaksOnTheUseAfterItsFirstHit) {
    Fight f;
    f.Fighter();
    f.Seconds(0.5f);
    HitRecorder& target = f.Target({-1.0f, 0.0f, 0.0f});
    PlayerCombat& pc = f.combat();
    pc.equipWeapon(Bat(f, D::DEGENERATEONHIT, 2));
    // Copied first, so the changed hitSFX can be compared with the original breaking sound.
    const std::string breakSound = pc.GetCurrentWeapon()->breakSound;

    f.Press("Fire");
    ASSERT_TRUE(f.StepUntil([&] { return target.hits > 0; }, 1.0f));
    ASSERT_NE(pc.GetCurrentWeapon(), nullptr);
    EXPECT_EQ(pc.GetCurrentWeapon()->timesToUse, 1);
    EXPECT_EQ(pc.GetCurrentWeapon()->damageObject.hitSFX, breakSound) << "the last hit sounds like breaking";
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::IDLE; }, 1.0f));
    f.Seconds(0.2f);
    ASSERT_NE(pc.GetCurrentWeapon(), nullptr) << "a hit is not the break";

    // With the target gone the second swing cannot hit, so the break must come from the use
    // itself.
    f.world.Destroy(&target.gameObject());
    f.Press("Fire");
    ASSERT_TRUE(f.StepUntil([&] { return !pc.GetCurrentWeapon(); }, 1.5f)) << "it breaks though this use hit nothing";
    EXPECT_EQ(Named(f, "WeaponDebris(Clone)"), 1);
}

// The rows show a heal of 10 with a maximum of 30: 10 becomes 20, 25 stops at 30, and a fighter
// already at 30 gains nothing yet still uses the pickup up.
TEST_F(PlayerWeapons, AHealthPickupHealsOnceUpToTheMaximumAndIsGone) {
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{10, 20}, Case{25, 30}, Case{30, 30}}) {
        SCOPED_TRACE(c.before);
        Fight f;
        f.Fighter({3.0f, 0.0f, 0.0f});
        HealthSystem& health = *f.fighter->GetComponent<HealthSystem>();
        health.CurrentHp = c.before;
        const engine::Ref<engine::GameObject> pickup = &Lay(f, "pickup_health", {0.0f, 0.0f, 0.0f});
        f.Seconds(0.5f);
        EXPECT_EQ(health.CurrentHp, c.before) << "out of range";
        // The fighter is put beside the pickup directly; the wait before this showed that 3 units
        // away is out of range.
        f.fighter->transform().SetPosition({0.2f, 0.0f, 0.0f});
        f.Steps(2);
        EXPECT_FALSE(pickup);
        EXPECT_EQ(health.CurrentHp, c.after);
        f.Seconds(0.5f);
        EXPECT_EQ(health.CurrentHp, c.after) << "once";
    }
}

}  // namespace
}  // namespace fight_test
