/*
 * Checks which enter and exit callbacks a physics step delivers, and to whom. Probes attached to
 * objects write a line to one shared journal when a callback reaches them; the tests build a
 * scene, step the world by 0.02, then take the journal and compare it whole. An extra callback
 * therefore fails a test just as a missing one does. Changes to the scene show up in the journal
 * only after a further step, so each expectation follows the step that should cause it.
 */
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Schema.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Writes "<object>: <Callback> <other object>" for every contact callback it hears.
class ContactProbe : public engine::Behaviour {
    ALLEY_COMPONENT(ContactProbe, Behaviour)

public:
    // Static, so probes on different objects write to one list, and lines outlive a test unless
    // SetUp clears them.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Optional hook; left empty, the probe only records.
    std::function<void(engine::Collider&)> onTriggerEnter;
    // Copied from the callback argument so that a test can inspect the contact after the step has
    // returned. The next enter overwrites it.
    engine::Collision lastEnter;

    void OnCollisionEnter(const engine::Collision& c) override {
        lastEnter = c;
        Note("CollisionEnter", c.collider->gameObject().name);
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.collider->gameObject().name); }
    void OnTriggerEnter(engine::Collider& other) override {
        Note("TriggerEnter", other.gameObject().name);
        // Runs after the note, so the line is in the journal whatever the hook does to the scene.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other.gameObject().name); }

private:
    void Note(const char* what, const std::string& other) {
        Journal().push_back(gameObject().name + ": " + what + " " + other);
    }
};

ALLEY_TYPE(ContactProbe)
void ContactProbe::Describe(engine::Schema<ContactProbe>&) {}

namespace {

using engine::Rigidbody;
using V = std::vector<std::string>;

class Contacts : public PhysicsFixture {
protected:
    void SetUp() override {
        // The base must run first: it installs the physics world that every scene here needs.
        PhysicsFixture::SetUp();
        ContactProbe::Journal().clear();
    }
    // Empties the journal and returns its lines sorted, so tests do not depend on which side is
    // told first. Expected lists must be in alphabetical order; repeated lines are kept and would
    // show up as a mismatch.
    static V Take() {
        V lines = ContactProbe::Journal();
        ContactProbe::Journal().clear();
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // A trigger volume 2 wide around x = 0 and a body gliding through it along +x.
    engine::BoxCollider& Zone() {
        auto& zone = Box("zone", {0, 1, 0}, {2, 2, 2}, "Default");
        zone.isTrigger = true;
        zone.gameObject().AddComponent<ContactProbe>();
        return zone;
    }
    // Without gravity the body keeps its height, so its capsule, 0 to 2 above the feet, stays
    // level with the zone, which also spans y 0 to 2. A speed of 0 leaves it where it was placed.
    Rigidbody& Glider(const glm::vec3& feet, float speed, const char* layer = "Player") {
        Rigidbody& body = Fighter("glider", feet, layer);
        body.useGravity = false;
        body.SetVelocity({speed, 0, 0});
        body.gameObject().AddComponent<ContactProbe>();
        return body;
    }
    // Steps until the journal has lines, at most n steps; returns how many ran.
    int StepsUntilNews(int n) {
        for (int i = 1; i <= n; ++i) {
            world.Step(0.02);
            if (!ContactProbe::Journal().empty()) return i;
        }
        return n;
    }
};

TEST_F(Contacts, ABodyFallingOnTheFloorEntersOnceOnBothSidesAndLeavesWhenLifted) {
    Floor().gameObject().AddComponent<ContactProbe>();
    Rigidbody& body = Fighter("faller", {0, 1, 0});
    auto& probe = body.gameObject().AddComponent<ContactProbe>();
    // The feet start 1 above the floor. With gravity of 9.81 the fall takes about 0.45 s, or 23
    // steps, well within 100.
    StepsUntilNews(100);
    EXPECT_EQ(Take(), (V{"faller: CollisionEnter floor", "floor: CollisionEnter faller"}));
    const engine::Collision& hit = probe.lastEnter;
    EXPECT_EQ(hit.gameObject->name, "floor");
    // The floor has only a collider, so there is no body to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Measured as the other side's velocity relative to the listener: 0 minus a fall of about -4.4
    // gives a positive y.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f) << "the floor comes up at the falling body";
    ASSERT_GT(hit.contactCount, 0);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "pointing from the floor to the body";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);

    Steps(100);
    EXPECT_EQ(Take(), V{}) << "resting is not entering again";
    // At 6 units per second the body rises about 0.12 in a step, enough to part from the floor
    // within the 10 allowed.
    body.SetVelocity({0, 6, 0});
    StepsUntilNews(10);
    EXPECT_EQ(Take(), (V{"faller: CollisionExit floor", "floor: CollisionExit faller"}));
}

TEST_F(Contacts, ABodyMovingThroughATriggerEntersAndThenExits) {
    Zone();
    Glider({-3, 0, 0}, 5.0f);
    const int enterAfter = StepsUntilNews(100);
    EXPECT_EQ(Take(), (V{"glider: TriggerEnter zone", "zone: TriggerEnter glider"}));
    // The capsule (radius 0.4) reaches the zone's face at x = -1 after 1.6 units, 16 steps.
    EXPECT_NEAR(enterAfter, 16, 1);
    // The capsule's trailing side clears the face at x = 1 when its centre is at 1.4. That is 4.4
    // units from the start, about 44 steps in all and 28 after entering.
    StepsUntilNews(100);
    EXPECT_EQ(Take(), (V{"glider: TriggerExit zone", "zone: TriggerExit glider"}));
    Steps(20);
    EXPECT_EQ(Take(), V{});
}

TEST_F(Contacts, OnlyPairsWithABodyReport) {
    Zone();
    // Sits inside the zone and, like the floor, has no body. It also overlaps the lift's capsule,
    // so a report between solid and kinematic would appear in the journal.
    Box("wall", {0, 1, 0}, {0.5f, 0.5f, 0.5f}).gameObject().AddComponent<ContactProbe>();
    Floor().gameObject().AddComponent<ContactProbe>();
    Rigidbody& lift = Fighter("lift", {0, 0, 0});
    // Must be set before the first step, or the lift would meet the floor and the wall as a
    // dynamic body.
    lift.isKinematic = true;
    lift.gameObject().AddComponent<ContactProbe>();
    Steps(5);
    EXPECT_EQ(Take(), (V{"lift: TriggerEnter zone", "zone: TriggerEnter lift"}))
        << "static pairs are silent; a kinematic body meets triggers but not solid colliders";
}

TEST_F(Contacts, DisablingOrDeactivatingLeavesAtTheNextStepAndEntersNoMore) {
    engine::BoxCollider& zone = Zone();
    Rigidbody& glider = Glider({0, 0, 0}, 0.0f);
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"glider: TriggerEnter zone", "zone: TriggerEnter glider"}));

    // Disables the collider only; the zone's probe stays enabled and so still hears the exit.
    zone.SetEnabled(false);
    EXPECT_EQ(Take(), V{}) << "nothing until the step";
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"glider: TriggerExit zone", "zone: TriggerExit glider"}));
    Steps(5);
    EXPECT_EQ(Take(), V{});
    zone.SetEnabled(true);
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"glider: TriggerEnter zone", "zone: TriggerEnter glider"}));

    // The pair ends for both sides, but only the zone is still active to be told.
    glider.gameObject().SetActive(false);
    world.Step(0.02);
    EXPECT_EQ(Take(), V{"zone: TriggerExit glider"}) << "an inactive object hears nothing";
    glider.gameObject().SetActive(true);
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"glider: TriggerEnter zone", "zone: TriggerEnter glider"}));

    // Only the probe is switched off; the glider's collider keeps taking part. Moving the zone up
    // to y = 50 then ends the pair by distance instead of by disabling.
    glider.GetComponent<ContactProbe>()->SetEnabled(false);
    zone.transform().SetPosition({0, 50, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), V{"zone: TriggerExit glider"}) << "a disabled listener hears nothing";
}

TEST_F(Contacts, ADestroyedColliderLeavesWithoutCallbacks) {
    engine::BoxCollider& zone = Zone();
    Glider({0, 0, 0}, 0.0f);
    world.Step(0.02);
    // Drops the enter lines so that the last check sees only what follows the destruction.
    Take();
    // The glider and its probe live on, yet they get no exit either.
    engine::Destroy(&zone.gameObject());
    Steps(3);
    EXPECT_EQ(Take(), V{});
}

// The wave trigger switches itself off when the player walks in; the listener may
// change the scene in the callback.
TEST_F(Contacts, ListenersMayDisableCollidersDuringTheCallback) {
    engine::BoxCollider& zone = Zone();
    auto* zoneProbe = zone.GetComponent<ContactProbe>();
    // Captures the local zone by reference, which holds because the hook runs only inside the
    // steps of this test. Only the zone's probe has a hook, yet both enter lines are expected,
    // whichever side hears first.
    zoneProbe->onTriggerEnter = [&](engine::Collider& other) {
        zone.SetEnabled(false);
        other.SetEnabled(false);
        // Both colliders covered this point, so finding nothing shows that a query made inside the
        // callback already sees them disabled.
        EXPECT_FALSE(engine::Physics::CheckSphere({0, 1, 0}, 0.1f));
    };
    Glider({0, 0, 0}, 0.0f);
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"glider: TriggerEnter zone", "zone: TriggerEnter glider"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"glider: TriggerExit zone", "zone: TriggerExit glider"}));
}

// Callbacks for a collider on a child object reach the child and the body's object.
TEST_F(Contacts, ChildCollidersReportToTheirObjectAndTheBody) {
    Zone();
    engine::GameObject& root = Object("cart", {-3, 0, 0});
    root.AddComponent<ContactProbe>();
    // The body sits on the root while the only collider sits on the child, so the collider belongs
    // to a body on another object.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    engine::GameObject& bumper = world.CreateGameObject("bumper", &root.transform());
    bumper.transform().SetLocalPosition({0, 1, 0});
    // Half the width is 0.25, so the front starts at x = -2.75 and meets the zone's face at -1
    // after 1.75 units, about 18 steps.
    bumper.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    bumper.AddComponent<ContactProbe>();
    body.SetVelocity({5, 0, 0});
    StepsUntilNews(100);
    // The zone gets one line, naming the collider's object and not the cart.
    EXPECT_EQ(Take(), (V{"bumper: TriggerEnter zone", "cart: TriggerEnter zone", "zone: TriggerEnter bumper"}));
}

}  // namespace
}  // namespace physics_test
