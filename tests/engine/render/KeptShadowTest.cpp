// The kept shadow map of still casters: drawn once, redrawn only when a still caster, the
// light or the covered part of the street changes, and showing what a map drawn afresh
// each frame shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GlFixture.h"

namespace engine {
namespace {

class KeptShadow : public GlFixture {
protected:
    static constexpr int kStill = 4;  // the ground and three crates

    // Ground, three crates that stand still and one box that moves (no owner to follow).
    RenderFrame Street() const {
        RenderFrame frame = Frame();
        frame.camera = CameraView::LookAt({0, 6, 10}, {0, 0, 0}, 40.0f);
        frame.light.castShadows = true;
        frame.light.direction = {-0.3f, -1.0f, -0.2f};
        frame.light.colour = {0.8f, 0.8f, 0.8f};
        frame.light.ambient = {0.2f, 0.2f, 0.2f};
        frame.items.push_back(Item(plane_, glm::vec4(1.0f), {0, 0, 0}, glm::vec3(1.0f), true));
        for (int i = 0; i < 3; ++i)
            frame.items.push_back(Item(box_, {0.9f, 0.5f, 0.2f, 1}, {-3.0f + 3.0f * static_cast<float>(i), 1.5f, -1},
                                       glm::vec3(1.0f), true));
        for (int i = 0; i < kStill; ++i) {
            frame.items[static_cast<size_t>(i)].ownerSlot = 100 + static_cast<uint32_t>(i);
            frame.items[static_cast<size_t>(i)].ownerGeneration = 1;
        }
        frame.items.push_back(Mover(0.0f));
        return frame;
    }
    DrawItem Mover(float x) const {
        return Item(box_, {0.2f, 0.4f, 0.9f, 1}, {x, 1.0f, 1.5f}, glm::vec3(0.6f), true);
    }
    const RenderStats& Render() {
        renderer_->Render(frame_, target_);
        return renderer_->stats();
    }
};

TEST_F(KeptShadow, StillCastersAreDrawnOnceAndAgainOnlyWhenSomethingAboutThemChanges) {
    frame_ = Street();
    EXPECT_EQ(Render().keptShadowDrawCalls, kStill) << "the first frame draws them";
    EXPECT_EQ(Render().keptShadowDrawCalls, 0) << "a steady frame";
    EXPECT_EQ(renderer_->stats().shadowDrawCalls, 1) << "only the moving box";

    struct Case {
        const char* change;
        std::function<void(RenderFrame&)> apply;
        bool redraws;
    };
    const Case cases[] = {
        {"a crate is pushed", [](RenderFrame& f) { f.items[2].model[3].x += 0.4f; }, true},
        {"a crate goes", [](RenderFrame& f) { f.items.erase(f.items.begin() + 3); }, true},
        {"a crate stops casting", [](RenderFrame& f) { f.items[1].material.castShadows = false; }, true},
        {"the sun turns", [](RenderFrame& f) { f.light.direction = {0.3f, -1.0f, -0.2f}; }, true},
        {"the camera follows the fight far down the street", [](RenderFrame& f) { f.camera.position.x += 30.0f; },
         true},
        {"the camera follows the fight a step", [](RenderFrame& f) { f.camera.position.x += 0.5f; }, false},
        {"the moving box moves", [](RenderFrame& f) { f.items.back().model[3].x += 1.0f; }, false},
    };
    for (const Case& c : cases) {
        frame_ = Street();
        Render();
        Render();
        c.apply(frame_);
        EXPECT_EQ(Render().keptShadowDrawCalls > 0, c.redraws) << c.change;
        EXPECT_EQ(Render().keptShadowDrawCalls, 0) << c.change << ", the frame after";
    }
}

TEST_F(KeptShadow, TheKeptMapShowsWhatAMapDrawnAfreshShows) {
    ASSERT_TRUE(target_.Create(320, 180));
    frame_ = Street();
    // The box moves through the crates' shadows while the camera follows it: where it was
    // drawn last frame the kept depths must come back.
    for (int step = 0; step <= 12; ++step) {
        const float s = static_cast<float>(step);
        frame_.items.back() = Mover(-3.0f + 0.5f * s);
        frame_.camera = CameraView::LookAt({0.2f * s, 6, 10}, {0.2f * s, 0, 0}, 40.0f);
        Render();
    }
    EXPECT_EQ(renderer_->stats().keptShadowDrawCalls, 0);
    const TextureData kept = target_.ReadPixels();

    // The same moment from a renderer that has drawn nothing before.
    std::string error;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(window_->glInfo().es, error);
    ASSERT_NE(renderer, nullptr) << error;
    const MeshHandle box = renderer->CreateMesh(MeshFactory::Box({1, 1, 1}));
    const MeshHandle plane = renderer->CreateMesh(MeshFactory::Plane({40, 40}));
    RenderFrame moment = frame_;
    for (DrawItem& item : moment.items) item.mesh = item.mesh == box_ ? box : plane;
    renderer->Render(moment, target_);
    const TextureData fresh = target_.ReadPixels();

    int differing = 0;
    int shadowed = 0;
    int lit = 0;
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            const glm::vec4 a = kept.GetPixel(x, y);
            const glm::vec4 b = fresh.GetPixel(x, y);
            if (!Near(a, b, 2.5f / 255.0f)) ++differing;
            // The ground in shadow: ambient light only.
            // The ground in shadow (ambient light only) and in the sun.
            if (glm::all(glm::lessThan(glm::abs(glm::vec3(b) - glm::vec3(0.2f)), glm::vec3(0.05f)))) ++shadowed;
            if (glm::all(glm::greaterThan(glm::vec3(b), glm::vec3(0.8f)))) ++lit;
        }
    }
    EXPECT_GT(shadowed, 100) << "the picture has shadows to compare";
    EXPECT_GT(lit, 10 * shadowed) << "and sunlit ground around them";
    EXPECT_LE(differing, 3);
}

}  // namespace
}  // namespace engine
