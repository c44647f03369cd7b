// Weapons in the shipped street and armory: the fighter takes a knife lying in level "1"
// and throws it with the punch key, an enemy there takes one and throws it at the fighter,
// and the armory's demo script, played by the real executable, throws a knife into an enemy.
#include "ShippedLevel.h"

#include <nlohmann/json.hpp>

#include <string>

#include "game/combat/HealthSystem.h"
#include "game/combat/PlayerCombat.h"
#include "game/opponents/EnemyAI.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::GameObject;

class Weapons : public e2e::ShippedLevel {
protected:
    // The street's pickups of one kind, in the order the level lists them.
    GameObject* StreetPickup(const std::string& name) const {
        for (const auto& go : world.objects()) {
            const engine::Transform* parent = go->transform().parent();
            if (go->name == name && parent && parent->gameObject().name == "Pickups") return go.get();
        }
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects()) n += o->name == name && !o->isDestroyed() ? 1 : 0;
        return n;
    }
};

TEST_F(Weapons, TheFighterTakesAStreetKnifeAndThrowsItWithThePunchKey) {
    TapToStart();
    GameObject* knife = StreetPickup("Knife");
    ASSERT_NE(knife, nullptr);
    const engine::Ref<GameObject> knifeRef = knife;
    GameObject& fighter = *Player();
    PlayerCombat& pc = *fighter.GetComponent<PlayerCombat>();
    fighter.transform().SetPosition(knife->transform().position() + glm::vec3(1.6f, 0.0f, 0.0f));
    Step(10);
    ASSERT_FALSE(pc.itemInRange);
    // The street camera looks from the far side: walking to -x is the right arrow.
    KeyDown("D");
    for (int i = 0; i < 60 && !pc.itemInRange; ++i) Step();
    KeyUp("D");
    ASSERT_TRUE(pc.itemInRange) << "walked into the knife's range";
    Step(3);
    PressKey("J");
    Step(30);
    ASSERT_NE(pc.GetCurrentWeapon(), nullptr);
    EXPECT_EQ(pc.GetCurrentWeapon()->weaponName, "Knife");
    EXPECT_FALSE(knifeRef);
    PressKey("J");
    bool thrown = false;
    for (int i = 0; i < 40 && !thrown; ++i) {
        Step();
        thrown = Count("ProjectileKnife(Clone)") == 1;
    }
    EXPECT_TRUE(thrown);
    Step(60);
    EXPECT_EQ(pc.GetCurrentWeapon(), nullptr);
}

TEST_F(Weapons, AnEnemyInTheStreetTakesAKnifeAndThrowsItAtTheFighter) {
    TapToStart();
    GameObject* knife = StreetPickup("Knife");
    ASSERT_NE(knife, nullptr);
    const glm::vec3 at = knife->transform().position();
    GameObject& fighter = *Player();
    fighter.transform().SetPosition(at + glm::vec3(9.0f, 0.0f, 0.0f));
    EnemyAI* enemy = nullptr;
    for (int i = 0; i < 600 && !enemy; ++i) {
        Step();
        for (GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) enemy = e->GetComponent<EnemyAI>();
    }
    ASSERT_NE(enemy, nullptr);
    // Walked past the knife until it takes it: every entry into its range is a fair chance.
    for (int tries = 0; tries < 12 && !enemy->GetCurrentWeapon(); ++tries) {
        enemy->transform().SetPosition(at + glm::vec3(tries % 2 ? 3.0f : 0.0f, 0.0f, 0.0f));
        Step(30);
    }
    ASSERT_NE(enemy->GetCurrentWeapon(), nullptr);
    EXPECT_EQ(enemy->GetCurrentWeapon()->weaponName, "Knife");
    ASSERT_TRUE(enemy->PlayerWeapon) << "the knife sits in its hand";
    const int hp = fighter.GetComponent<HealthSystem>()->CurrentHp;
    fighter.transform().SetPosition(enemy->transform().position() + glm::vec3(2.0f, 0.0f, 0.0f));
    for (int i = 0; i < 300 && enemy->GetCurrentWeapon(); ++i) Step();
    EXPECT_EQ(enemy->GetCurrentWeapon(), nullptr) << "thrown once the fighter came close";
    Step(30);
    EXPECT_LT(fighter.GetComponent<HealthSystem>()->CurrentHp, hp);
}

// The documented armory demo: walk to the knife, take it, throw it at the enemy ahead.
TEST(ArmoryDemo, TheScriptedKnifeThrowHurtsTheEnemyAndLeavesNothingBehind) {
    const auto [status, out] = RunCommand(std::string(ALLEYBRAWL_EXE) +
                                          " run-scene content/scenes/armory.json --frames 240 --fixed-dt 0.0166667 --dump"
                                          " --input content/demo/armory_knife.json 2>/dev/null");
    ASSERT_EQ(status, 0);
    const auto doc = nlohmann::json::parse(out);
    int hurt = 0;
    for (const auto& o : doc["objects"]) {
        const std::string name = o["name"];
        EXPECT_NE(name, "ProjectileKnife(Clone)") << "the projectile is removed";
        EXPECT_NE(name, "KnifeInHand(Clone)") << "the hand is empty";
        EXPECT_NE(name, "KnifePickup") << "the pickup was taken";
        if (o["tag"] != "Enemy") continue;
        const auto& health = o["components"]["HealthSystem"];
        if (health["CurrentHp"].get<int>() == health["MaxHp"].get<int>() - 6) ++hurt;
    }
    EXPECT_EQ(hurt, 1) << "one enemy lost the knife's damage";
}

}  // namespace
