// The hurricane and sword count-downs: started by the HUD's message, they count game
// seconds down into a label and pause with the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/opponents/TimeControllerSwordAttack.h"
#include "game/opponents/time_controller_for_freez.h"

namespace {

// A binary fraction adds up without rounding error, so 64 steps make exactly one second and the
// expected texts don't hang on drift.
constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so 20 s of frames end at 20.0

class PowerCountDowns : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        label = &world.CreateGameObject("Seconds").AddComponent<engine::Text>();
    }
    // Works for both count-down types because each has a Hurricane_Time label, which has to be set
    // before the count-down is started.
    template <class T>
    T& Make() {
        T& c = world.CreateGameObject("Power").AddComponent<T>();
        c.Hurricane_Time = label;
        return c;
    }
    // Stops on the first frame at or past t; the small tolerance avoids an extra step. Game time
    // has to be running, because with a time scale of zero this loop would not end.
    void StepUntil(double t) {
        while (world.time().time < t - 1e-9) world.Step(kFrame);
    }

    engine::World world;
    engine::Text* label = nullptr;
};

TEST_F(PowerCountDowns, AHurricaneStartedAtTwentyShowsSevenThenFourAndIsClearedAtTwentySeven) {
    auto& hurricane = Make<time_controller_for_freez>();
    StepUntil(20.0);
    hurricane.gameObject().SendMessage("Start_Work");
    struct Expect {
        double at;
        const char* shown;
        bool running;
    };
    // The label rounds to the nearest second. The frame reached for 23.2 leaves about 3.8 s, shown
    // as 4, and the one for 26.98 leaves under 0.02 s, shown as 0 while still running. Rounding up
    // would show 1 there.
    for (const Expect e : {Expect{20.0 + kFrame, "7", true}, Expect{23.2, "4", true}, Expect{26.98, "0", true},
                           Expect{27.0, "", false}}) {
        StepUntil(e.at);
        EXPECT_EQ(label->text, e.shown) << "at " << e.at;
        EXPECT_EQ(hurricane.do_it, e.running) << "at " << e.at;
    }
}

TEST_F(PowerCountDowns, StandStillWhileTheTimeScaleIsZero) {
    auto& hurricane = Make<time_controller_for_freez>();
    StepUntil(1.0);
    hurricane.Start_Work();
    StepUntil(3.0);
    world.time().timeScale = 0.0f;
    // 600 frames are 9.375 s of stepping, more than the 5 s left, so a count-down that ignored the
    // time scale would run out here.
    for (int i = 0; i < 600; ++i) world.Step(kFrame);
    EXPECT_EQ(label->text, "5");
    EXPECT_FLOAT_EQ(hurricane.end_time - world.time().time, 5.0f) << "the game clock moved";
    world.time().timeScale = 1.0f;
    StepUntil(world.time().time + 4.0);
    EXPECT_EQ(label->text, "1");
}

TEST_F(PowerCountDowns, TheSwordRunsTwelveSecondsAndAPressMeanwhileRestartsIt) {
    auto& sword = Make<TimeControllerSwordAttack>();
    EXPECT_FLOAT_EQ(sword.total_time, 12.0f);
    StepUntil(1.0);
    EXPECT_EQ(label->text, "") << "idle until started";
    sword.Start_Work();
    StepUntil(6.0);
    EXPECT_EQ(label->text, "7");
    // The first start at 1.0 would end at 13.0. Starting again at 6.0 moves the end to 18.0, which
    // is why it must still be running at 17.9.
    sword.Start_Work();
    world.Step(kFrame);
    EXPECT_EQ(label->text, "12");
    StepUntil(17.9);
    EXPECT_TRUE(sword.do_it);
    StepUntil(18.0);
    EXPECT_FALSE(sword.do_it);
    EXPECT_EQ(label->text, "");
}

}  // namespace
