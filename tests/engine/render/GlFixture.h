/*
 * Gives pixel tests a ready scene to fill in, draw and read back. The window and renderer are
 * static and outlive the single test, while the target, the two meshes and the frame are made anew
 * in SetUp, so a test may change frame_ freely. A test puts items into frame_, calls Draw and
 * compares pixels with Near. A derived class that overrides SetUp or TearDown has to call the ones
 * here.
 */
#pragma once
// One offscreen window and renderer per test suite, and the helpers the pixel tests
// share. Tests skip with the reason only when this machine cannot make a GL context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"

namespace engine {

class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        WindowSettings settings;
        settings.offscreen = true;
        window_ = Window::Create(settings, error);
        if (window_ != nullptr) renderer_ = GlRenderer::Create(window_->glInfo().es, error);
        // Reached for either failure: without a window the renderer was never tried and is still
        // null. Dropping the window here keeps the two both present or both absent, so later code
        // need test just renderer_.
        if (renderer_ == nullptr) {
            reason_ = error;
            window_.reset();
        }
    }

    static void TearDownTestSuite() {
        if (window_ != nullptr) window_->MakeCurrent();
        // The renderer's GL objects belong to the window's context, so it goes first, while that
        // context exists and is current.
        renderer_.reset();
        window_.reset();
    }

    void SetUp() override {
        if (renderer_ == nullptr) GTEST_SKIP() << "no OpenGL context on this machine: " << reason_;
        window_->MakeCurrent();
        ASSERT_TRUE(target_.Create(160, 90));
        box_ = renderer_->CreateMesh(MeshFactory::Box({1, 1, 1}));
        plane_ = renderer_->CreateMesh(MeshFactory::Plane({40, 40}));
        frame_ = Frame();
    }

    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp has skipped, and then there is no renderer to
        // call.
        if (renderer_ == nullptr) return;
        renderer_->DestroyMesh(box_);
        renderer_->DestroyMesh(plane_);
    }

    // The side-on fight view: a camera 10 units in front of the street, looking along −z.
    static RenderFrame Frame() {
        RenderFrame frame;
        frame.camera.position = {0.0f, 1.0f, 10.0f};
        frame.camera.rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
        frame.camera.fieldOfView = 40.0f;
        frame.clearColour = {0, 0, 0, 1};
        frame.light.castShadows = false;
        return frame;
    }

    static DrawItem Item(MeshHandle mesh, const glm::vec4& colour, const glm::vec3& position,
                         const glm::vec3& scale = glm::vec3(1.0f), bool lit = false) {
        DrawItem item;
        item.mesh = mesh;
        item.material.colour = colour;
        item.material.lit = lit;
        // Scale applies before translation, so position stays the item's centre in world units
        // whatever the scale.
        item.model = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
        return item;
    }

    TextureData Draw() {
        renderer_->Render(frame_, target_);
        return target_.ReadPixels();
    }

    static glm::vec4 Centre(const TextureData& picture) { return picture.GetPixel(picture.width / 2, picture.height / 2); }

    static bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance = 0.02f) {
        // Alpha is left out of the comparison. The default tolerance of 0.02 is about five steps
        // of an 8-bit channel.
        return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tolerance)));
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<GlRenderer> renderer_;
    static inline std::string reason_;
    RenderTarget target_;
    MeshHandle box_;
    MeshHandle plane_;
    RenderFrame frame_;
};

}  // namespace engine
