// Weapon pickups: an enemy or the player's fighter taking one is handed its weapon; anyone
// else only uses it up.
#include "game/combat/WeaponPickup.h"

#include "engine/audio/AudioSystem.h"
#include "game/effects/AudioPlayer.h"
#include "game/effects/GameManager1.h"
#include "tests/game/opponents/EnemyFixture.h"

namespace {

using enemy_test::Alley;

// Builds the pickup through the scene loader rather than by setting fields, so the names and
// references used in content are tested along with the handover.
class WeaponPickupTest : public enemy_test::EnemyTest {
protected:
    // A knife pickup as content writes it, with its hand model and effect as children.
    WeaponPickup& Knife(Alley& alley) {
        // "#blade" and "#sparkle" refer to the ids of the two children. Both are inactive
        // originals, so what a taker receives shows up as "Blade(Clone)" and "Sparkle(Clone)".
        const char* json = R"({"id": "pickup", "name": "KnifePickup", "transform": {"position": [3, 0, 0.5]},
            "components": [{"type": "WeaponPickup", "fields": {
              "ANim_Trigger": "PickUpRock", "SFX": "ItemPickup", "pickupEffect": "#sparkle",
              "weapon": {"weaponName": "Knife", "playerHandPrefab": "#blade", "timesToUse": 2,
                         "degenerateType": "DEGENERATEONHIT", "useSound": "Whoosh", "breakSound": "WeaponBreak",
                         "damageObject": {"animTrigger": "ThrowItem", "damage": 3, "duration": 0.6, "CollSize": 1}}}}],
            "children": [{"id": "blade", "name": "Blade", "active": false},
                         {"id": "sparkle", "name": "Sparkle", "active": false}]})";
        // The world owns the built object. The returned reference must not be used after the
        // pickup has been taken and a step has run.
        return *engine::SceneLoader::BuildObject(alley.world, engine::Json::parse(json), "pickup snippet").GetComponent<WeaponPickup>();
    }
    static int Named(const Alley& alley, const std::string& name) {
        int n = 0;
        // Counts exact names among live objects, so the original "Sparkle" is not mixed up with
        // its copies.
        for (const auto& o : alley.world.objects()) n += o->name == name && !o->isDestroyed() ? 1 : 0;
        return n;
    }
};

TEST_F(WeaponPickupTest, AnEnemyTakingThePickupCarriesItsWeaponAndThePickupIsGone) {
    Alley alley;
    // The null device keeps a record of what is played, which lets the test count the pickup sound
    // without any audio hardware.
    engine::NullAudioDevice& device = engine::AudioSystem::UseNullDevice();
    GameManager1::sound_volume = 1.0f;
    AudioItem item;
    // The name has to match the "SFX" value in the snippet, as that is how the pickup asks for its
    // sound. The clip is 2205 samples at 22050 a second, a tenth of a second of silence.
    item.name = "ItemPickup";
    item.clip = {std::make_shared<engine::AudioClip>("ItemPickup", 22050, std::vector<float>(2205, 0.0f))};
    engine::GameObject& library = alley.world.CreateGameObject("AudioPlayer");
    library.AddComponent<engine::AudioSource>().playOnAwake = false;
    library.AddComponent<AudioPlayer>().AudioList = {item};
    alley.Player({-4.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({3.0f, 0.0f, 0.0f});
    WeaponPickup& pickup = Knife(alley);
    EXPECT_EQ(pickup.weapon.degenerateType, DEGENERATETYPE::DEGENERATEONHIT);
    EXPECT_EQ(pickup.weapon.damageObject.damage, 3);
    const engine::Ref<engine::GameObject> pickupRef = &pickup.gameObject();

    // The message is sent by hand, so the enemy need not walk over and choose the item. The weapon
    // is checked with no step in between, so it must be handed over during the call.
    pickup.gameObject().SendMessage("OnPickup", engine::Ref<engine::GameObject>(&enemy.gameObject()));
    ASSERT_NE(enemy.GetCurrentWeapon(), nullptr);
    const Weapon& carried = *enemy.GetCurrentWeapon();
    EXPECT_EQ(carried.weaponName, "Knife");
    EXPECT_EQ(carried.timesToUse, 2);
    // The inflictor is filled in with the carrier, so later hits can be traced to the enemy that
    // holds the knife.
    EXPECT_EQ(carried.damageObject.inflictor.get(), &enemy.gameObject());
    ASSERT_TRUE(enemy.PlayerWeapon);
    EXPECT_EQ(enemy.PlayerWeapon->transform().parent(), enemy.weaponBone.get()) << "the blade sits in the hand";
    EXPECT_TRUE(enemy.Picked_Item);
    EXPECT_EQ(device.CountPlays("ItemPickup"), 1);
    EXPECT_EQ(Named(alley, "Sparkle(Clone)"), 1);
    // The pickup may still exist right after the message, so its removal is checked one step
    // later.
    alley.Steps(1);
    EXPECT_FALSE(pickupRef);
}

TEST_F(WeaponPickupTest, ThePlayersFighterCarriesThePickupsWeaponAndAnyoneElseOnlyUsesItUp) {
    Alley alley;
    engine::GameObject& hero = alley.Player({0.0f, 0.0f, 0.0f});
    engine::GameObject& bystander = alley.world.CreateGameObject("Bystander");
    // The cast gives the null entry the same pointer type as the others, which the braced list
    // needs. A null receiver must use up the pickup like the bystander does, without failing.
    for (engine::GameObject* receiver : {&bystander, static_cast<engine::GameObject*>(nullptr), &hero}) {
        WeaponPickup& pickup = Knife(alley);
        const engine::Ref<engine::GameObject> pickupRef = &pickup.gameObject();
        pickup.OnPickup(receiver);
        alley.Steps(1);
        EXPECT_FALSE(pickupRef);
    }
    // Three pickups were used up, but a single live blade shows that neither the bystander nor the
    // null receiver was given one.
    EXPECT_EQ(Named(alley, "Blade(Clone)"), 1) << "only the fighter got a blade in the hand";
    const Weapon* carried = alley.playerCombat().GetCurrentWeapon();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->weaponName, "Knife");
    EXPECT_EQ(carried->damageObject.inflictor.get(), &hero);
}

}  // namespace
