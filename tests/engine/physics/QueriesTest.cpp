#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class Queries : public PhysicsFixture {};

TEST_F(Queries, Smoke) {
    Floor();
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0.2f, 0}, 0.3f));
}

}  // namespace
}  // namespace physics_test
