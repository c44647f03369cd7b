/*
 * Exercises the objects a World owns: handles that read null once their target is gone, copies
 * made by Instantiate, and transforms in a hierarchy. For the transforms, ChainMatrix,
 * ChainRotation and ChainScale work out the world pose from the local values up the parent chain,
 * and the last test compares that with what Transform reports after each change in a table.
 * Because these helpers read no world value, they expose a cached one that a change failed to
 * refresh.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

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
    // Only the parent was passed to Destroy; its child and the child's component go with it.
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
    // Destroying a component leaves its object in place, so other can still be asked.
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

    // glm::quat takes w first, so this is the identity rotation. With the copied root at (10, 0,
    // 0), the arm's local (1, 2, 3) must end at (11, 2, 3).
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
    // The parent's 90 degree turn about y carries the child's +z offset onto +x, and the parent
    // stands at x = 1, so the child ends at (2, 0, 0).
    EXPECT_NEAR(w.x, 2.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5f);
    for (const glm::vec3& e : {glm::vec3(10, 20, 30), glm::vec3(0, 180, 0), glm::vec3(45, 270, 0), glm::vec3(350, 5, 90)}) {
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        const glm::quat a = engine::QuatFromEuler(e);
        const glm::quat b = engine::QuatFromEuler(back);
        // Different Euler angles can describe one rotation, and a quaternion and its negative are
        // the same rotation. The round trip is therefore compared by the absolute dot product,
        // which is 1 for equal rotations, and not angle by angle.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    const uint64_t before = child.transform().changeStamp();
    child.transform().SetParent(&parent.transform());
    parent.transform().Translate({0, 1, 0});
    // The child's own local values are not set here: joining the parent and the parent's move must
    // between them raise its stamp.
    EXPECT_GT(child.transform().changeStamp(), before);
}

// The world pose built from scratch up the chain, to hold cached reads against.
glm::mat4 ChainMatrix(const engine::Transform& t) {
    // Read from right to left: scale, then rotate, then translate, with the parent's matrix
    // applied last. The recursion ends at a transform without a parent.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}
glm::quat ChainRotation(const engine::Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
glm::vec3 ChainScale(const engine::Transform& t) {
    // A product per axis that leaves rotation out. Uneven scale above a rotated child can shear
    // it, which three factors cannot express, so this is the value expected of lossyScale and not
    // a way to rebuild the matrix.
    return t.parent() ? ChainScale(*t.parent()) * t.localScale() : t.localScale();
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": " << a.x << "," << a.y << "," << a.z << " vs " << b.x
                                                 << "," << b.y << "," << b.z;
}

TEST_F(Objects, TransformCachedWorldValuesFollowEveryChangeUpTheChain) {
    auto& top = world.CreateGameObject("top").transform();
    auto& mid = world.CreateGameObject("mid", &top).transform();
    auto& leaf = world.CreateGameObject("leaf", &mid).transform();
    auto& other = world.CreateGameObject("other").transform();
    top.SetLocalPosition({1, 2, 3});
    mid.SetLocalPosition({0, 1, 0});
    mid.SetLocalEulerAngles({0, 30, 0});
    leaf.SetLocalPosition({0, 0, 2});
    other.SetPositionAndRotation({-4, 0, 1}, engine::QuatFromEuler({0, -90, 0}));

    struct Case {
        const char* what;
        std::function<void()> change;
        bool worldStays;  // the leaf's world position is the same before and after
    };
    // The changes run in this order and add up, each starting from the pose the last one left. The
    // leaf must have joined other before other can move it along, so reordering the rows changes
    // what they test.
    const Case cases[] = {
        {"top moves", [&] { top.Translate({0.5f, 0, -1}); }, false},
        {"top turns", [&] { top.Rotate({0, 45, 10}); }, false},
        {"mid scales unevenly", [&] { mid.SetLocalScale({2, 1, 0.5f}); }, false},
        {"top scales", [&] { top.SetLocalScale({3, 3, 3}); }, false},
        {"leaf moves to a world point", [&] { leaf.SetPosition({7, -1, 2}); }, false},
        {"leaf joins other keeping its pose", [&] { leaf.SetParent(&other, true); }, true},
        {"other moves the leaf along", [&] { other.Translate({0, 2, 0}); }, false},
        {"leaf back under mid, local pose kept", [&] { leaf.SetParent(&mid, false); }, false},
        {"mid leaves top keeping its pose", [&] { mid.SetParent(nullptr, true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading first matters: a value that was not yet cached would be worked out afresh below
        // and could not show up as stale.
        const glm::vec3 before = leaf.position();  // warms every cache on the chain
        (void)mid.rotation();
        c.change();
        const glm::mat4 m = ChainMatrix(leaf);
        // glm stores matrices by column, so column 3 holds the translation.
        ExpectNear(leaf.position(), glm::vec3(m[3]), "position");
        ExpectNear(mid.position(), glm::vec3(ChainMatrix(mid)[3]), "parent position");
        EXPECT_NEAR(std::abs(glm::dot(leaf.rotation(), ChainRotation(leaf))), 1.0f, 1e-5f);
        ExpectNear(leaf.lossyScale(), ChainScale(leaf), "scale");
        for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(leaf.localToWorldMatrix()[col]), glm::vec3(m[col]), "matrix");
        const glm::vec3 p{0.3f, -2, 5};
        ExpectNear(leaf.TransformPoint(p), glm::vec3(m * glm::vec4(p, 1)), "point");
        ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(p)), p, "point back");
        // Uses the matrix built from the chain instead of the leaf's own, so an error shared by
        // both cached matrices cannot cancel out.
        ExpectNear(glm::vec3(leaf.worldToLocalMatrix() * m * glm::vec4(p, 1)), p, "inverse matrix");
        // The checks above only show that the cached pose agrees with the local values. This one
        // shows that changing parents adjusted those values to keep the leaf where it was.
        if (c.worldStays) ExpectNear(leaf.position(), before, "kept pose");
    }

    // A copy starts from the original's pose, not a stale one.
    auto& copy = world.Instantiate(mid.gameObject(), &other).transform();
    // By now mid has no parent and the leaf is its only child, so child 0 of the copy is the
    // copied leaf. Both must follow the new parent, other.
    ExpectNear(copy.position(), glm::vec3(ChainMatrix(copy)[3]), "copy");
    ExpectNear(copy.GetChild(0)->position(), glm::vec3(ChainMatrix(*copy.GetChild(0))[3]), "copied child");
}

}  // namespace
