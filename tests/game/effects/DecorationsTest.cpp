// The decorations move by the real clock (menus run with play frozen), turn, slide, pulse
// and pop as set, and put a menu's stage in front of whatever camera the scene has.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/Billboard.h"
#include "game/effects/Blinker.h"
#include "game/effects/CameraStage.h"
#include "game/effects/PopUpScale.h"
#include "game/effects/Rotator.h"
#include "game/effects/Scroller.h"

namespace {

constexpr double kStep = 0.02;

class Decorations : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    // Adding 0.5 before the cast rounds to the nearest whole step, so a quotient such as 99.9999
    // still gives 100 steps and not 99.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) world.Step(kStep);
    }
    engine::GameObject& Camera(const glm::vec3& at, const glm::vec3& euler) {
        engine::GameObject& camera = world.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition(at);
        camera.transform().SetEulerAngles(euler);
        return camera;
    }

    engine::World world;
};

TEST_F(Decorations, ARotatorTurnsEvenWhilePlayIsFrozenUnlessItKeepsToPlayTime) {
    // Two seconds at 30 degrees a second give 60 on the real clock and 0 on the frozen play clock.
    // The time scale goes back to 1 before the next round so that the rounds do not affect each
    // other.
    for (const bool unscaled : {true, false}) {
        engine::GameObject& plinth = world.CreateGameObject("Plinth");
        Rotator& turn = plinth.AddComponent<Rotator>();
        turn.degreesPerSecond = {0.0f, 30.0f, 0.0f};
        turn.unscaledTime = unscaled;
        engine::Time::SetTimeScale(0.0f);
        Run(2.0);
        EXPECT_NEAR(plinth.transform().localEulerAngles().y, unscaled ? 60.0f : 0.0f, 0.5f);
        engine::Time::SetTimeScale(1.0f);
        world.Destroy(&plinth);
    }
}

TEST_F(Decorations, AScrollerSlidesAndStartsAgainAfterItsRepeatDistance) {
    engine::GameObject& band = world.CreateGameObject("Band");
    auto& rect = band.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({100.0f, 20.0f});
    Scroller& slide = band.AddComponent<Scroller>();
    slide.velocity = {-40.0f, 0.0f, 0.0f};
    slide.repeatDistance = 160.0f;
    Run(1.0);
    EXPECT_NEAR(rect.anchoredPosition().x, 60.0f, 0.5f);
    // After five seconds 200 units have passed. Taking off one repeat of 160 leaves 40, so the
    // band is at 100 - 40 = 60 again, measured from where it was placed and not from zero.
    Run(4.0);  // 200 gone: one repeat and 40 more
    EXPECT_NEAR(rect.anchoredPosition().x, 60.0f, 0.5f);
    EXPECT_EQ(rect.anchoredPosition().y, 20.0f);
}

TEST_F(Decorations, ABlinkerPulsesOpacityBetweenItsBoundsAndKeepsTheColour) {
    engine::GameObject& badge = world.CreateGameObject("Badge");
    badge.AddComponent<engine::RectTransform>();
    auto& image = badge.AddComponent<engine::Image>();
    image.color = {1.0f, 0.5f, 0.2f, 1.0f};
    Blinker& blink = badge.AddComponent<Blinker>();
    blink.period = 1.0f;
    blink.minAlpha = 0.2f;
    float lowest = 1.0f, highest = 0.0f;
    // Fifty steps of 0.02 make one second, exactly one period, so both the lowest and the highest
    // opacity are met. The upper bound is the image's own alpha of 1.
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
        lowest = std::min(lowest, image.color.a);
        highest = std::max(highest, image.color.a);
    }
    EXPECT_NEAR(lowest, 0.2f, 0.01f);
    EXPECT_NEAR(highest, 1.0f, 0.01f);
    EXPECT_EQ(image.color.r, 1.0f);
    EXPECT_EQ(image.color.g, 0.5f);
}

TEST_F(Decorations, APopUpGrowsPastItsSizeSettlesAndPopsAgainWhenShownAgain) {
    engine::GameObject& box = world.CreateGameObject("Box");
    box.transform().SetLocalScale(glm::vec3(2.0f));
    PopUpScale& pop = box.AddComponent<PopUpScale>();
    pop.duration = 0.4f;
    pop.startScale = 0.2f;
    // The start scale is a share of the object's own size: 0.2 x 2 = 0.4. It is in place before
    // the first step, so the box is not seen at full size first.
    EXPECT_NEAR(box.transform().localScale().x, 0.4f, 1e-4f) << "starts small";
    float largest = 0.0f;
    // Twenty steps cover the whole duration of 0.4 seconds, so the largest value includes the
    // overshoot.
    for (int i = 0; i < 20; ++i) {
        world.Step(kStep);
        largest = std::max(largest, box.transform().localScale().x);
    }
    EXPECT_GT(largest, 2.05f) << "overshoots";
    Run(0.5);
    EXPECT_NEAR(box.transform().localScale().x, 2.0f, 1e-4f) << "settles at its own size";
    // Hiding must leave the box at its own size of 2. Showing it again starts from 0.2 x 2 = 0.4,
    // and a size read while still shrunk would make each new pop smaller.
    box.SetActive(false);
    EXPECT_NEAR(box.transform().localScale().x, 2.0f, 1e-4f);
    box.SetActive(true);
    EXPECT_NEAR(box.transform().localScale().x, 0.4f, 1e-4f);
    pop.pulseAmount = 0.05f;
    // ScaleAt returns a factor and not the final size, hence 1.05 and not 2.1. A quarter of the
    // pulse period after the pop is the crest of the wave, where the whole pulse amount is added.
    EXPECT_NEAR(pop.ScaleAt(pop.duration + pop.pulsePeriod / 4.0f), 1.05f, 1e-4f) << "breathes after popping";
}

TEST_F(Decorations, AStageStandsLevelInFrontOfTheCameraAndFacesIt) {
    struct Case {
        glm::vec3 at;
        float yaw;
        float pitch;
        float lens;      // the camera's field of view
        float distance;  // ahead of the camera, for a stage set out 4 m ahead of a 50-degree lens
    };
    // A narrower lens magnifies, so the stage moves back by the ratio of the half-angle tangents
    // to keep its size in the picture: 4 x tan 25 / tan 20 = 4 x 0.46631 / 0.36397, about 5.12.
    // The second case tilts the camera by 12 degrees to show that the stage stays level.
    for (const Case c : {Case{{0, 2, 10}, 180.0f, 0.0f, 50.0f, 4.0f}, Case{{5, 1.5f, -3}, 90.0f, 12.0f, 50.0f, 4.0f},
                         Case{{0, 0, 10}, 180.0f, 0.0f, 40.0f, 4.0f * 0.46631f / 0.36397f}}) {
        engine::GameObject& camera = Camera(c.at, {c.pitch, c.yaw, 0.0f});
        camera.GetComponent<engine::Camera>()->fieldOfView = c.lens;
        // Inside a panel whose canvas scales canvas units to pixels.
        engine::GameObject& panel = world.CreateGameObject("Panel");
        // The stage inherits this half scale from its parent and has to cancel it, which the check
        // for a world scale of 1 covers below.
        panel.transform().SetLocalScale(glm::vec3(0.5f));
        engine::GameObject& stage = world.CreateGameObject("Stage", &panel.transform());
        stage.AddComponent<CameraStage>().offset = {-1.0f, -1.2f, 4.0f};
        world.Step(kStep);
        glm::vec3 ahead = camera.transform().forward();
        // Dropping the height gives the level direction in which the stage is set out, so a tilted
        // camera does not raise or lower it. The dot product with it then measures depth alone,
        // leaving out the sideways offset of -1.
        ahead.y = 0.0f;
        ahead = glm::normalize(ahead);
        const glm::vec3 toStage = stage.transform().position() - c.at;
        EXPECT_NEAR(glm::dot(toStage, ahead), c.distance, 1e-3f);
        EXPECT_NEAR(toStage.y, -1.2f, 1e-3f);
        const glm::vec3 onScreen = camera.GetComponent<engine::Camera>()->WorldToViewportPoint(stage.transform().position());
        EXPECT_LT(onScreen.x, 0.45f) << "a stage offset to the left stands left of the picture's middle";
        EXPECT_NEAR(glm::dot(stage.transform().forward(), -ahead), 1.0f, 1e-4f) << "its front is turned to the camera";
        EXPECT_NEAR(stage.transform().up().y, 1.0f, 1e-4f) << "level";
        EXPECT_NEAR(stage.transform().lossyScale().x, 1.0f, 1e-4f) << "metres stay metres";
        world.Destroy(&camera);
        world.Destroy(&panel);
        // Lets the destroyed camera and panel leave the world before the next case creates its own
        // main camera.
        world.Step(kStep);
    }
}

TEST_F(Decorations, ABillboardTurnsItsFrontToTheCameraUpright) {
    Camera({4, 3, 4}, {20.0f, 225.0f, 0.0f});
    engine::GameObject& plate = world.CreateGameObject("Plate");
    plate.AddComponent<Billboard>();
    world.Step(kStep);
    // The plate is at the origin and the camera at (4, 3, 4). The expected direction leaves out
    // the height of 3, because the plate turns about the vertical axis alone.
    EXPECT_NEAR(glm::dot(plate.transform().forward(), glm::normalize(glm::vec3(4, 0, 4))), 1.0f, 1e-4f);
    EXPECT_NEAR(plate.transform().up().y, 1.0f, 1e-4f);
}

}  // namespace
