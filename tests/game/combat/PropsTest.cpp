// The scenery the blows can hit: breakable props and the training dummy.
#include <vector>

#include "FightFixture.h"
#include "game/combat/BreakableObject.h"
#include "game/combat/TrainingDummy.h"

namespace fight_test {
namespace {

class Props : public FightTest {};

TEST_F(Props, APropJoinsTheHitLayerAndDropsItsItemByChance) {
    struct Case {
        float spawnChance;
        int drops;  // out of 10 props
    };
    // Only the two ends of the chance are used, because there the count is exact: all ten props
    // drop or none does.
    for (const Case& c : std::vector<Case>{{100.0f, 10}, {0.0f, 0}}) {
        SCOPED_TRACE(c.spawnChance);
        Fight f;
        engine::GameObject& item = f.world.CreateGameObject("Coin");
        // The inactive original is named "Coin" and the drops "Coin(Clone)", so the count below
        // leaves the original out.
        item.SetActive(false);
        item.AddComponent<engine::Rigidbody>();
        std::vector<BreakableObject*> props;
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& crate = f.Box("Crate", {static_cast<float>(i), 0.5f, 0.0f}, glm::vec3(1.0f), "Default");
            BreakableObject& prop = crate.AddComponent<BreakableObject>();
            prop.spawnItem = &item;
            prop.spawnChance = c.spawnChance;
            props.push_back(&prop);
        }
        // The crates are made on the Default layer and one step is run before the layer is read,
        // which gives the component time to move them.
        f.Steps(1);
        EXPECT_EQ(props[0]->gameObject().layer(), engine::Layers::NameToLayer("DestroyableObject"));
        DamageObject blow(1);
        // One blow object without an attacker serves for all ten props. No step follows, so the
        // coins must exist, with their upward speed of 8 already set, when Hit returns.
        for (BreakableObject* p : props) p->Hit(blow);
        int drops = 0;
        for (const auto& owned : f.world.objects()) {
            engine::GameObject* go = owned.get();
            if (go->name == "Coin(Clone)") {
                ++drops;
                EXPECT_FLOAT_EQ(go->GetComponent<engine::Rigidbody>()->velocity().y, 8.0f);
            }
        }
        EXPECT_EQ(drops, c.drops);
    }
}

TEST_F(Props, ABrokenPropLeavesDebrisTurnedAwayFromTheBlowAndGoes) {
    struct Case {
        float attackerX;
        float debrisForwardZ;
    };
    // The attacker stands on the x axis and the debris ends up facing along z, a quarter turn from
    // the line of the blow. Changing the attacker's side flips the sign.
    for (const Case& c : std::vector<Case>{{-2.0f, -1.0f}, {2.0f, 1.0f}}) {
        SCOPED_TRACE(c.attackerX);
        Fight f;
        engine::GameObject& debris = f.world.CreateGameObject("Debris");
        debris.SetActive(false);
        engine::GameObject& crate = f.Box("Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "Default");
        BreakableObject& prop = crate.AddComponent<BreakableObject>();
        prop.destroyedGO = &debris;
        prop.orientToImpactDir = true;
        prop.destroyOnHit = true;
        engine::GameObject& attacker = f.world.CreateGameObject("Attacker");
        attacker.transform().SetPosition({c.attackerX, 0.0f, 0.0f});
        const engine::Ref<engine::GameObject> crateRef = &crate;
        // The attacker goes into the blow because its position is what tells the prop where the
        // impact came from.
        DamageObject blow(1, &attacker);
        prop.Hit(blow);
        // The crate is checked after a step, since removal need not be complete when Hit returns.
        f.Steps(1);
        EXPECT_FALSE(crateRef);
        const engine::GameObject* copy = nullptr;
        for (const auto& owned : f.world.objects()) {
            engine::GameObject* go = owned.get();
            if (go->name == "Debris(Clone)") copy = go;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->transform().forward().z, c.debrisForwardZ, 1e-4f);
    }
}

TEST_F(Props, ThePlayersPunchKnocksTheDummyBackAlongTheStreet) {
    struct Case {
        float playerX;
        float pushX;
    };
    // The dummy is at x = 0, so a player at 1 must push it towards -x and a player at -1 towards
    // +x.
    for (const Case& c : std::vector<Case>{{1.0f, -1.0f}, {-1.0f, 1.0f}}) {
        SCOPED_TRACE(c.playerX);
        Fight f;
        engine::GameObject& dummy = f.Box("Dummy", {0.0f, 0.9f, 0.0f}, {0.5f, 1.8f, 0.5f}, "DestroyableObject");
        auto& body = dummy.AddComponent<engine::Rigidbody>();
        // With rotation frozen the box cannot tip over, so the push shows up as plain speed along
        // x.
        body.freezeRotationX = body.freezeRotationY = body.freezeRotationZ = true;
        TrainingDummy& td = dummy.AddComponent<TrainingDummy>();
        f.Fighter({c.playerX, 0.0f, 0.0f});
        // The fighter already faces -x, which suits the case at x = 1. Standing at -1 it has to be
        // turned first or the punch would miss the dummy.
        if (c.playerX < 0.0f) f.Stick(-1.0f, 0.0f);
        f.Steps(2);
        f.Stick(0.0f, 0.0f);
        f.combat().PunchCombo[0].knockBackForce = 3.0f;
        f.Press("Punch");
        // The hit check is called directly instead of waiting for the punch clip, so addForce can
        // be read before a physics step uses it up.
        f.combat().CheckForHit();
        EXPECT_FLOAT_EQ(td.addForce.x, 3.0f * c.pushX);
        // A single step hands the stored force to the body and clears it. If it were left in place
        // the dummy would be pushed again on the next step.
        f.Steps(1);
        EXPECT_NEAR(body.velocity().x, 3.0f * c.pushX, 0.5f);
        EXPECT_EQ(td.addForce, glm::vec3(0.0f)) << "given once";
    }
}

}  // namespace
}  // namespace fight_test
