// The shipped level drawn frame after frame while the fighter walks down the street: the
// street's still casters stay in the kept shadow map, and the picture is the one a
// renderer drawing the same moment afresh makes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "ShippedLevel.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"

namespace {

// Draws the level into an offscreen target and uses the render system's draw counts to tell
// whether the kept shadow map was filled again or reused. Set-up goes from window to renderer to
// target, each needing the one before, and tear-down runs the other way. The test skips itself
// where no OpenGL renderer can be made.
class LevelShadows : public e2e::ShippedLevel {
protected:
    LevelShadows() {
        screenWidth = 640;
        screenHeight = 360;
    }
    void SetUp() override {
        ShippedLevel::SetUp();
        std::string error;
        engine::WindowSettings settings;
        settings.offscreen = true;
        settings.width = screenWidth;
        settings.height = screenHeight;
        window = engine::Window::Create(settings, error);
        if (window != nullptr) renderer = engine::GlRenderer::Create(window->glInfo().es, error);
        // One check covers both steps: a failed window leaves the renderer null too, and error
        // holds the reason.
        if (renderer == nullptr) GTEST_SKIP() << "no OpenGL context on this machine: " << error;
        engine::Screen::SetSize(screenWidth, screenHeight);
        ASSERT_TRUE(target.Create(screenWidth, screenHeight));
    }
    void TearDown() override {
        // The target and the renderer own GL objects, so they go while the window's context still
        // exists.
        target = engine::RenderTarget{};
        renderer.reset();
        window.reset();
        ShippedLevel::TearDown();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::RenderTarget target;
};

TEST_F(LevelShadows, TheStreetStaysInTheKeptMapWhileTheFighterWalksAndLooksAsIfDrawnAfresh) {
    engine::RenderSystem system(*renderer);
    system.Draw(world, target);
    // The baseline for later frames: the map starts empty, so this draw holds all the still
    // casters.
    const int streetCasters = system.stats().keptShadowDrawCalls;
    EXPECT_GT(streetCasters, 10) << "the first frame draws the street's casters";
    TapToStart();
    const float startX = Player()->transform().position().x;
    KeyDown("Right");
    int redraws = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        system.Draw(world, target);
        if (system.stats().keptShadowDrawCalls > 0) ++redraws;
    }
    KeyUp("Right");
    EXPECT_GT(std::abs(Player()->transform().position().x - startX), 1.0f) << "the fighter walked";
    EXPECT_LE(redraws, 3) << "a redraw as the level starts, not one a frame";
    system.Draw(world, target);
    EXPECT_EQ(system.stats().keptShadowDrawCalls, 0);
    EXPECT_LT(system.stats().shadowDrawCalls, streetCasters / 2) << "only what moves is drawn";
    // Read back now, because the fresh renderer draws into the same target. No step comes between,
    // so both pictures show one moment.
    const engine::TextureData kept = target.ReadPixels();

    std::string error;
    std::unique_ptr<engine::GlRenderer> freshRenderer = engine::GlRenderer::Create(window->glInfo().es, error);
    ASSERT_NE(freshRenderer, nullptr) << error;
    engine::RenderSystem fresh(*freshRenderer);
    fresh.Draw(world, target);
    const engine::TextureData afresh = target.ReadPixels();
    ASSERT_EQ(kept.pixels.size(), afresh.pixels.size());
    int differing = 0;
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            const glm::vec4 d = glm::abs(kept.GetPixel(x, y) - afresh.GetPixel(x, y));
            // Colour channels may differ by up to 3 steps of 255; alpha is left out.
            if (glm::any(glm::greaterThan(glm::vec3(d), glm::vec3(3.0f / 255.0f)))) ++differing;
        }
    }
    // One pixel in a thousand may differ: 230 of the 230400 at 640x360.
    EXPECT_LE(differing, kept.width * kept.height / 1000) << "pixels that differ";
}

}  // namespace
