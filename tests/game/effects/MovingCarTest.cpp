/*
 * Checks that MovingCar drives along x in play time and re-enters at the opposite end of its
 * stretch. Each case sets speed, bounds and start, runs for one second and compares the final x; y
 * and z must not change.
 */
#include "game/effects/MovingCar.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace {

TEST(MovingCarTest, DrivesAlongXAndComesBackInAtTheOtherEnd) {
    engine::Log::SetQuiet(true);
    engine::World world;
    struct Case {
        float speed, minX, maxX, startX;
        float afterOneSecond;
    };
    // In the lapping case the car gets to 25, which is 15 past the end. One stretch of 20 is taken
    // off, leaving it at 5, so the surplus distance is kept and not lost at the edge.
    const Case cases[] = {
        {8.0f, -10.0f, 10.0f, 0.0f, 8.0f},
        {8.0f, -10.0f, 10.0f, 6.0f, -6.0f},   // 14 is 4 past the end: 4 past the start
        {-8.0f, -10.0f, 10.0f, -6.0f, 6.0f},  // the other way round
        {25.0f, -10.0f, 10.0f, 0.0f, 5.0f},   // a fast one laps
        {8.0f, 5.0f, 5.0f, 0.0f, 8.0f},       // an empty stretch never wraps
    };
    for (const Case& c : cases) {
        engine::GameObject& car = world.CreateGameObject("Car");
        car.transform().SetPosition({c.startX, 0.3f, -2.0f});
        MovingCar& mover = car.AddComponent<MovingCar>();
        mover.speed = c.speed;
        mover.minX = c.minX;
        mover.maxX = c.maxX;
        for (int i = 0; i < 50; ++i) world.Step(0.02);
        // The tolerance allows for rounding summed over fifty small steps.
        EXPECT_NEAR(car.transform().position().x, c.afterOneSecond, 1e-3f) << c.speed << " from " << c.startX;
        EXPECT_EQ(car.transform().position().y, 0.3f);
        EXPECT_EQ(car.transform().position().z, -2.0f);
        world.Destroy(&car);
    }

    engine::GameObject& parked = world.CreateGameObject("Parked");
    parked.AddComponent<MovingCar>();
    engine::Time::SetTimeScale(0.0f);
    world.Step(0.02);
    EXPECT_EQ(parked.transform().position().x, 0.0f) << "frozen time holds the traffic";
}

}  // namespace
