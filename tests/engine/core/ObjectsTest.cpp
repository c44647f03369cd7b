#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

using probe::Probe;

namespace {

class Objects : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    engine::World world;
};

TEST_F(Objects, RefsReadNullAfterDestructionOfObjectOrComponent) {
    auto& go = world.CreateGameObject("a");
    auto& child = world.CreateGameObject("child", &go.transform());
    Probe& p = child.AddComponent<Probe>();
    engine::Ref<engine::GameObject> refGo(&go);
    engine::Ref<Probe> refP(&p);
    engine::Ref<engine::GameObject> refChild(&child);
    EXPECT_EQ(refP.get(), &p);
    world.Destroy(&go);
    EXPECT_TRUE(refGo);  // still there until the frame ends
    world.Step(0.02);
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refP);
    // A new object reusing the slot is not reachable through the old handle.
    auto& other = world.CreateGameObject("b");
    EXPECT_FALSE(refGo);
    EXPECT_NE(refGo.get(), &other);

    Probe& q = other.AddComponent<Probe>();
    engine::Ref<Probe> refQ(&q);
    world.Destroy(&q);
    world.Step(0.02);
    EXPECT_FALSE(refQ);
    EXPECT_EQ(other.GetComponent<Probe>(), nullptr);
}

TEST_F(Objects, InstantiateRemapsReferencesInsideTheCopy) {
    auto& root = world.CreateGameObject("root");
    auto& arm = world.CreateGameObject("arm", &root.transform());
    auto& outside = world.CreateGameObject("outside");
    Probe& rp = root.AddComponent<Probe>();
    Probe& ap = arm.AddComponent<Probe>();
    rp.target = &arm;       // inside: remapped
    rp.peer = &ap;          // inside component: remapped
    ap.target = &outside;   // outside: kept
    rp.numbers = {1, 2, 3};
    arm.transform().SetLocalPosition({1, 2, 3});

    auto& copy = world.Instantiate(root, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name, "root(Clone)");
    auto* copyArm = copy.transform().Find("arm");
    ASSERT_NE(copyArm, nullptr);
    Probe* crp = copy.GetComponent<Probe>();
    Probe* cap = copyArm->gameObject().GetComponent<Probe>();
    EXPECT_EQ(crp->target.get(), &copyArm->gameObject());
    EXPECT_EQ(crp->peer.get(), cap);
    EXPECT_EQ(cap->target.get(), &outside);
    EXPECT_EQ(crp->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copyArm->position(), glm::vec3(11, 2, 3));
    EXPECT_EQ(rp.target.get(), &arm);  // the original is untouched
}

TEST_F(Objects, TransformHierarchyAndEulerRoundTrip) {
    auto& parent = world.CreateGameObject("p");
    auto& child = world.CreateGameObject("c", &parent.transform());
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    child.transform().SetLocalPosition({0, 0, 1});
    const glm::vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, 2.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5f);
    for (const glm::vec3& e : {glm::vec3(10, 20, 30), glm::vec3(0, 180, 0), glm::vec3(45, 270, 0), glm::vec3(350, 5, 90)}) {
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        const glm::quat a = engine::QuatFromEuler(e);
        const glm::quat b = engine::QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    const uint64_t before = child.transform().changeStamp();
    child.transform().SetParent(&parent.transform());
    parent.transform().Translate({0, 1, 0});
    EXPECT_GT(child.transform().changeStamp(), before);
}

}  // namespace
