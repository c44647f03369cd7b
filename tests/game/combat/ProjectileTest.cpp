// Thrown and fired weapons with the shipped projectile resources: the player's throw clip
// launches them, they fly straight along the street and hurt what they touch on screen; the
// timed removal, and the item a defeated unit drops.
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/WeaponPickup.h"
#include "game/opponents/Projectile.h"
#include "game/opponents/SelfDestruct.h"
#include "game/opponents/SpawnItemOnDestroy.h"
#include "FightFixture.h"

namespace fight_test {
namespace {

// Each test builds its own Fight, so nothing thrown or dropped in one case can be found by the
// next. The helpers work on that Fight: Shipped reads a weapon, Launch puts a shot in the air and
// Find looks for what is still there.
class Projectiles : public FightTest {
protected:
    // Returns the weapon by value, so a test can rename its copy and leave the loaded prefab as it
    // was. The pickup must hold a WeaponPickup, as the result of the search is used without a null
    // check.
    static Weapon Shipped(Fight& f, const char* pickup) {
        return f.world.scenes().Prefab(pickup).GetComponentInChildren<WeaponPickup>(true)->weapon;
    }
    // Gives the first live object with exactly this name, or null. The isDestroyed test matters
    // because an object can still be listed after it was destroyed. Copies carry "(Clone)" in
    // their name, so callers must spell that out.
    static engine::GameObject* Find(const Fight& f, const std::string& name) {
        for (const auto& o : f.world.objects()) {
            if (o->name == name && !o->isDestroyed()) return o.get();
        }
        return nullptr;
    }
    // A shipped projectile flying towards -x from x, carrying damage.
    static Projectile& Launch(Fight& f, const char* resource, float x, int damage, bool destroyOnHit = true) {
        // The shot starts at z = 0, the line on which the enemies of these tests stand, so it
        // meets them without aiming.
        engine::GameObject& shot = f.world.Instantiate(*f.world.scenes().Resource(resource), {x, 1.2f, 0.0f},
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Projectile& p = *shot.GetComponent<Projectile>();
        // Right means towards -x here, which is why the targets are placed at a smaller x than the
        // shot.
        p.SetDirection(DIRECTION::Right);
        DamageObject d;
        d.damage = damage;
        p.SetDamage(d);
        p.destroyOnHit = destroyOnHit;
        return p;
    }
    static int Hp(const EnemyAI& e) { return e.GetComponent<HealthSystem>()->CurrentHp; }
};

TEST_F(Projectiles, TheThrowClipLaunchesTheCarriedWeaponsProjectileAlongTheFacing) {
    struct Case {
        const char* pickup;
        const char* weaponName;  // "" keeps the shipped one
        DIRECTION facing;
        const char* projectile;  // null: nothing flies
        float speed;
    };
    // The sign of the speed follows the facing: Right gives -12 for the knife and Left gives +12.
    // The "Spoon" row keeps the knife's data under another name, and then nothing is launched
    // although the weapon still leaves the hand.
    for (const Case c : {Case{"pickup_knife", "", DIRECTION::Right, "ProjectileKnife(Clone)", -12.0f},
                         Case{"pickup_knife", "", DIRECTION::Left, "ProjectileKnife(Clone)", 12.0f},
                         Case{"pickup_rock", "", DIRECTION::Right, "ProjectileStone(Clone)", -10.0f},
                         Case{"pickup_knife", "Spoon", DIRECTION::Right, nullptr, 0.0f}}) {
        SCOPED_TRACE(std::string(c.pickup) + " " + c.weaponName);
        Fight f;
        f.Fighter();
        // A push of +1 turns the fighter Right and -1 turns it Left. The stick is then released
        // for half a second, so the punch is pressed by a fighter that is no longer being moved.
        f.Stick(c.facing == DIRECTION::Right ? 1.0f : -1.0f, 0.0f);
        f.Steps(2);
        f.Stick(0.0f, 0.0f);
        f.Seconds(0.5f);
        PlayerCombat& pc = f.combat();
        Weapon w = Shipped(f, c.pickup);
        if (*c.weaponName) w.weaponName = c.weaponName;
        pc.equipWeapon(w);
        f.Press("Punch");
        // Either projectile name ends the wait, so a wrong projectile is noticed by the name
        // lookup further down. For the "Spoon" row the full 0.8 s has to pass without a launch.
        const bool launched = f.StepUntil([&] { return Find(f, "ProjectileKnife(Clone)") || Find(f, "ProjectileStone(Clone)"); }, 0.8f);
        ASSERT_EQ(launched, c.projectile != nullptr);
        f.Seconds(0.7f);
        EXPECT_EQ(pc.GetCurrentWeapon(), nullptr) << "the hand is empty after the throw";
        if (!c.projectile) continue;
        engine::GameObject* shot = Find(f, c.projectile);
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->GetComponent<engine::Rigidbody>()->velocity().x, c.speed, 1e-3f);
        // Turns the shot's own +x axis into world space. Facing Right has to give -1, half a turn,
        // and facing Left +1.
        const glm::vec3 along = shot->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(along.x, c.facing == DIRECTION::Right ? -1.0f : 1.0f, 1e-3f) << "turned to its side";
        EXPECT_EQ(shot->GetComponent<Projectile>()->damage.damage, w.damageObject.damage);
    }
}

TEST_F(Projectiles, OneRemovedOnAHitHurtsOnlyTheFirstEnemyAndOneKeptHurtsEach) {
    for (const bool destroyOnHit : {true, false}) {
        SCOPED_TRACE(destroyOnHit);
        Fight f;
        f.Fighter({4.0f, 0.0f, 0.0f});
        EnemyAI& first = f.Enemy({-1.0f, 0.0f, 0.0f});
        EnemyAI& second = f.Enemy({-3.0f, 0.0f, 0.0f});
        f.Steps(3);
        // One reading serves for both enemies, so the test relies on them starting with equal
        // health.
        const int full = Hp(first);
        // The Ref turns false once the object is removed, so it can be tested afterwards where a
        // plain reference would dangle.
        const engine::Ref<engine::GameObject> shot = &Launch(f, "ProjectileKnife", 1.0f, 5, destroyOnHit).gameObject();
        // At 12 units a second the knife covers 7.2 units in 0.6 s. From x = 1 that reaches -6.2,
        // beyond both enemies at -1 and -3.
        f.Seconds(0.6f);
        EXPECT_EQ(Hp(first), full - 5);
        EXPECT_EQ(Hp(second), destroyOnHit ? full : full - 5);
        EXPECT_EQ(static_cast<bool>(shot), !destroyOnHit);
    }
}

TEST_F(Projectiles, AnEnemyOffScreenIsNotHurtAndTheBulletEndsThere) {
    Fight f;
    f.Fighter({4.0f, 0.0f, 0.0f});
    EnemyAI& far = f.Enemy({-30.0f, 0.0f, 0.0f});
    f.Steps(3);
    // Without this check the test could pass for the wrong reason, since the unhurt enemy must be
    // one that is out of view.
    ASSERT_FALSE(far.IsMeshVisible());
    const int full = Hp(far);
    // Starts 3 units short of the enemy and flies at it, so only being off screen can spare it.
    const engine::Ref<engine::GameObject> shot = &Launch(f, "ProjectileBullet", -27.0f, 5).gameObject();
    f.Seconds(0.4f);
    EXPECT_EQ(Hp(far), full);
    EXPECT_FALSE(shot);
}

TEST_F(Projectiles, SelfDestructRemovesAfterItsTimeAndNeverWithZero) {
    struct Case {
        float seconds;
        bool goneAt3, goneAt5;
    };
    // With 4 s the object is still there at 3 s and gone at 5 s. Zero means no removal, so it
    // outlasts both checks.
    for (const Case c : {Case{4.0f, false, true}, Case{0.0f, false, false}}) {
        SCOPED_TRACE(c.seconds);
        Fight f;
        engine::GameObject& go = f.world.CreateGameObject("Thing");
        go.AddComponent<SelfDestruct>().selfdestruct_in = c.seconds;
        const engine::Ref<engine::GameObject> ref = &go;
        f.Seconds(3.0f);
        EXPECT_EQ(!ref, c.goneAt3);
        f.Seconds(2.0f);
        EXPECT_EQ(!ref, c.goneAt5);
    }
    // No enemy stands in this Fight, so the knife has to be ended by its own time limit.
    Fight f;
    f.Fighter();
    const engine::Ref<engine::GameObject> missed = &Launch(f, "ProjectileKnife", 0.0f, 1).gameObject();
    f.Seconds(4.0f);
    EXPECT_FALSE(missed) << "a throw that hits nothing does not fly for ever";
}

TEST_F(Projectiles, ADefeatedUnitDropsItsItemAboveItThrownUpwards) {
    struct Case {
        bool item;
        float chance;
        bool drops;
    };
    // Chances of 100 and 0 leave nothing to luck, so each row has one certain result. The middle
    // row has full chance but no item set.
    for (const Case c : {Case{true, 100.0f, true}, Case{false, 100.0f, false}, Case{true, 0.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.chance));
        Fight f;
        f.Fighter({6.0f, 0.0f, 0.0f});
        EnemyAI& enemy = f.Enemy({0.0f, 0.0f, 0.0f});
        auto& drop = enemy.gameObject().AddComponent<SpawnItemOnDestroy>();
        if (c.item) drop.itemToSpawn = &f.world.scenes().Prefab("pickup_knife");
        drop.spawnChance = c.chance;
        f.Steps(3);
        const glm::vec3 at = enemy.transform().position();
        enemy.GetComponent<HealthSystem>()->SubstractHealth(1000);
        // No step runs between the fatal damage and this lookup, so the drop has to be made within
        // the SubstractHealth call itself.
        engine::GameObject* item = Find(f, "KnifePickup(Clone)");
        ASSERT_EQ(item != nullptr, c.drops);
        if (!item) continue;
        EXPECT_EQ(item->transform().position(), at + glm::vec3(0.0f, 1.5f, 0.0f));
        f.world.Step(0.02);
        // The margin of 0.2 leaves room for gravity during the single step: 9.81 * 0.02 is about
        // 0.196.
        EXPECT_NEAR(item->GetComponent<engine::Rigidbody>()->velocity().y, 5.0f, 0.2f);
    }
}

}  // namespace
}  // namespace fight_test
