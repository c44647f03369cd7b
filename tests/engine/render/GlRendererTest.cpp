/*
 * Draws small scenes through the real renderer and checks the pixels, the counters in stats() and
 * the log. Expected colours are worked out by hand from the placement of the camera, boxes and
 * light, and PixelOf turns a world point into the pixel to read. The renderer and its counters
 * carry over from test to test, so meshes and textures that a test creates itself are destroyed
 * before it ends.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ParticlePool.h"
#include "engine/render/ProceduralTexture.h"

namespace engine {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kBlack{0, 0, 0, 1};

class GlRendererTest : public GlFixture {
protected:
    // The pixel a world point lands on, top row 0.
    glm::ivec2 PixelOf(const glm::vec3& world) const {
        const float aspect = static_cast<float>(target_.width()) / static_cast<float>(target_.height());
        const glm::vec4 clip = frame_.camera.ViewProjection(aspect) * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps −1..1 to 0..width, and y the other way round because clip space points up while
        // rows count down. A point in the middle of the view has ndc (0, 0) and lands on pixel
        // (80, 45) of the 160 by 90 target. Nothing is clamped, so the world point must lie inside
        // the view.
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(target_.width())),
                static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(target_.height()))};
    }
    glm::vec4 At(const TextureData& picture, const glm::vec3& world) const {
        const glm::ivec2 p = PixelOf(world);
        return picture.GetPixel(p.x, p.y);
    }
};

TEST_F(GlRendererTest, ABoxColoursTheCentreOnlyWhenItIsInView) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {"in front", {0, 1, 0}, kRed},
        {"behind the camera", {0, 1, 14}, kBlack},
        {"past the far plane", {0, 1, -2000}, kBlack},
        {"off to the side", {30, 1, 0}, kBlack},
    };
    for (const Case& c : cases) {
        frame_.items = {Item(box_, kRed, c.position)};
        EXPECT_TRUE(Near(Centre(Draw()), c.expected)) << c.name;
    }
}

TEST_F(GlRendererTest, NearerOpaqueThingsHideFartherOnesWhateverTheOrder) {
    const DrawItem nearRed = Item(box_, kRed, {0, 1, 2});
    // Scaled by 4, the blue box has its front face at z = 0 and reaches 2 to either side. The red
    // one hides about 0.67 to either side of the centre at that depth, so x = 1.5 shows blue and
    // the centre red.
    const DrawItem farBlue = Item(box_, kBlue, {0, 1, -2}, glm::vec3(4.0f));
    for (const auto& items : {std::vector<DrawItem>{nearRed, farBlue}, std::vector<DrawItem>{farBlue, nearRed}}) {
        frame_.items = items;
        const TextureData picture = Draw();
        EXPECT_TRUE(Near(Centre(picture), kRed));
        EXPECT_TRUE(Near(At(picture, {1.5f, 1.0f, 0.0f}), kBlue));
    }
}

TEST_F(GlRendererTest, BlendedThingsAreDrawnFarthestFirst) {
    DrawItem nearGreen = Item(box_, {0, 1, 0, 0.5f}, {0, 1, 4});
    nearGreen.material.transparent = true;
    DrawItem midBlue = Item(box_, {0, 0, 1, 0.5f}, {0, 1, 2});
    midBlue.material.transparent = true;
    // Given nearest first: the renderer must still lay blue over red, then green over both.
    frame_.items = {nearGreen, midBlue, Item(box_, kRed, {0, 1, 0}, glm::vec3(3.0f))};
    // Red under half blue gives (0.5, 0, 0.5), and half green over that gives (0.25, 0.5, 0.25).
    // Laid in the opposite order, the two would give (0.25, 0.25, 0.5), which is well outside the
    // tolerance.
    EXPECT_TRUE(Near(Centre(Draw()), {0.25f, 0.5f, 0.25f, 1.0f}, 0.03f));
}

TEST_F(GlRendererTest, FogTintsDistantThingsTowardsItsColour) {
    struct Case {
        const char* name;
        Fog::Mode mode;
        bool farTinted;
    };
    const Case cases[] = {
        {"off", Fog::Mode::Off, false},
        {"linear", Fog::Mode::Linear, true},
        {"exponential", Fog::Mode::Exponential, true},
        {"exponential squared", Fog::Mode::ExponentialSquared, true},
        // One renderer through every mode: each change of mode takes effect, back to none.
        {"off again", Fog::Mode::Off, false},
    };
    for (const Case& c : cases) {
        frame_.fog.mode = c.mode;
        frame_.fog.colour = {1, 1, 1};
        frame_.fog.start = 4.0f;
        frame_.fog.end = 60.0f;
        frame_.fog.density = 0.05f;
        // The front face is at z = 7.5, 2.5 units from the camera and so nearer than the fog's
        // start of 4. The exponential mode has no start, and 1 − e^(−0.05 · 2.5) is about 0.12,
        // hence the bound of 0.2 below.
        frame_.items = {Item(box_, kRed, {0, 1, 7})};
        const glm::vec4 nearColour = Centre(Draw());
        // Scaled by 6, the front face is at z = −42, 52 units away. A linear ramp from 4 to 60
        // gives 48 / 56 = 0.86 fog there. White fog over red leaves the red channel at 1, so green
        // is the channel that shows it.
        frame_.items = {Item(box_, kRed, {0, 1, -45}, glm::vec3(6.0f))};
        const glm::vec4 farColour = Centre(Draw());
        EXPECT_GT(nearColour.r, 0.95f) << c.name;
        EXPECT_LT(nearColour.g, 0.2f) << c.name << ": a near box keeps its colour";
        if (c.farTinted) {
            EXPECT_GT(farColour.g, 0.6f) << c.name << ": a far box fades into the fog";
        } else {
            EXPECT_TRUE(Near(farColour, kRed)) << c.name;
        }
    }
}

TEST_F(GlRendererTest, TheSunLightsFacesTurnedToIt) {
    frame_.light.colour = {0.5f, 0.5f, 0.5f};
    frame_.light.ambient = {0.2f, 0.2f, 0.2f};
    frame_.items = {Item(box_, glm::vec4(1.0f), {0, 1, 0}, glm::vec3(1.0f), true)};
    frame_.light.direction = {0, 0, -1};  // from the camera onto the front face
    // The light meets the front face head on, so ambient 0.2 and sun 0.5 add up to 0.7. From
    // behind, the face gets the ambient part alone.
    EXPECT_TRUE(Near(Centre(Draw()), glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)));
    frame_.light.direction = {0, 0, 1};   // from behind the box
    EXPECT_TRUE(Near(Centre(Draw()), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)));
}

TEST_F(GlRendererTest, AFloatingBoxShadowsTheGroundBelowIt) {
    frame_.camera = CameraView::LookAt({0, 6, 10}, {0, 0, 0}, 40.0f);
    // Nearly straight down: from the box's height of 2 the shadow shifts by just 0.1 towards −z,
    // so the origin stays inside it. The camera sees the origin beneath the box's front edge, and
    // x = 5 is well clear of the shadow.
    frame_.light.direction = {0.0f, -1.0f, -0.05f};
    frame_.light.colour = {0.8f, 0.8f, 0.8f};
    frame_.light.ambient = {0.2f, 0.2f, 0.2f};
    frame_.items = {Item(plane_, glm::vec4(1.0f), {0, 0, 0}, glm::vec3(1.0f), true),
                    Item(box_, kRed, {0, 2, 0}, {2.0f, 0.5f, 2.0f}, true)};
    for (bool shadows : {true, false}) {
        frame_.light.castShadows = shadows;
        const TextureData picture = Draw();
        const glm::vec4 under = At(picture, {0, 0, 0});
        const glm::vec4 open = At(picture, {5, 0, 0});
        EXPECT_TRUE(Near(open, glm::vec4(1.0f), 0.03f)) << "shadows " << shadows;
        if (shadows) {
            EXPECT_TRUE(Near(under, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f), 0.03f));
            EXPECT_GT(renderer_->stats().shadowDrawCalls, 0);
        } else {
            EXPECT_TRUE(Near(under, open));
            EXPECT_EQ(renderer_->stats().shadowDrawCalls, 0);
        }
    }
}

TEST_F(GlRendererTest, TexturesMultiplyTheColourAndMissingOnesDrawTheColourAlone) {
    const MeshHandle quad = renderer_->CreateMesh(MeshFactory::Quad({4, 4}));
    const TextureData checker = ProceduralTexture::Checker(2, 2, 2, 2, kRed, kGreen);
    // Without smoothing or mipmaps the four cells keep hard edges and pure colours. The quad spans
    // x −2..2 and y −1..3, so the points read below are the centres of the cells.
    const TextureHandle texture = renderer_->CreateTexture(checker, {.repeat = false, .smooth = false, .mipmaps = false});
    ASSERT_TRUE(texture.valid());
    DrawItem item = Item(quad, glm::vec4(1.0f), {0, 1, 0});
    item.material.texture = texture;
    frame_.items = {item};
    TextureData picture = Draw();
    // The picture's top-left cell shows at the quad's top left as the camera sees it,
    // which is towards world +x for a camera looking along −z.
    EXPECT_TRUE(Near(At(picture, {1, 2, 0}), kRed));
    EXPECT_TRUE(Near(At(picture, {-1, 2, 0}), kGreen));
    EXPECT_TRUE(Near(At(picture, {1, 0, 0}), kGreen));
    EXPECT_LT(PixelOf({1, 2, 0}).x, PixelOf({-1, 2, 0}).x);

    // The log is shared, so it is emptied first. The message found below can then only come from
    // this attempt.
    Log::Clear();
    const TextureHandle failed = renderer_->CreateTexture(TextureData::Decode(nullptr, 0));
    EXPECT_FALSE(failed.valid());
    EXPECT_TRUE(Log::Contains("RENDER: texture has no picture"));
    renderer_->DestroyTexture(texture);
    EXPECT_FALSE(renderer_->IsLive(texture));
    // Three ways for a handle to be dead: creation failed, the texture was destroyed, or the index
    // and generation were never handed out. Were the red and green checker still applied, blue
    // multiplied by either cell would come out black.
    for (TextureHandle missing : {failed, texture, TextureHandle{99, 3}}) {
        item.material.texture = missing;
        item.material.colour = kBlue;
        frame_.items = {item};
        picture = Draw();
        EXPECT_TRUE(Near(At(picture, {-1, 2, 0}), kBlue));
        EXPECT_TRUE(Near(At(picture, {1, 0, 0}), kBlue));
    }
    renderer_->DestroyMesh(quad);
}

TEST_F(GlRendererTest, StaleAndMalformedMeshesDrawNothing) {
    const MeshHandle doomed = renderer_->CreateMesh(MeshFactory::Sphere(1.0f));
    renderer_->DestroyMesh(doomed);
    // The slot is reused; the old handle must not reach the new mesh.
    const MeshHandle reused = renderer_->CreateMesh(MeshFactory::Box({3, 3, 3}));
    // Both handles carry the same index, so the index alone cannot tell them apart. This is what
    // makes the stale handle a real test: drawing by index would show the new box instead of
    // black.
    EXPECT_EQ(reused.index, doomed.index);
    EXPECT_FALSE(renderer_->IsLive(doomed));
    frame_.items = {Item(doomed, kRed, {0, 1, 0})};
    EXPECT_TRUE(Near(Centre(Draw()), kBlack));
    EXPECT_EQ(renderer_->stats().drawCalls, 0);

    MeshData broken = MeshFactory::Box({1, 1, 1});
    // An index past the last vertex makes CreateMesh refuse the whole mesh and return an invalid
    // handle. An empty mesh is refused in the same way.
    broken.indices[4] = 1000;
    Log::Clear();
    EXPECT_FALSE(renderer_->CreateMesh(broken).valid());
    EXPECT_TRUE(Log::Contains("RENDER: mesh index 1000"));
    EXPECT_FALSE(renderer_->CreateMesh(MeshData{}).valid());
    renderer_->DestroyMesh(reused);
}

TEST_F(GlRendererTest, DrawCallsCountWhatIsDrawnAndSkipWhatIsOutOfView) {
    for (int i = 0; i < 5; ++i) frame_.items.push_back(Item(box_, kRed, {-2.0f + static_cast<float>(i), 1, 0}));
    // These stand at z = 20 to 22, behind the camera at z = 10, so they count as culled, not as
    // drawn.
    for (int i = 0; i < 3; ++i) frame_.items.push_back(Item(box_, kRed, {0, 1, 20.0f + static_cast<float>(i)}));
    Draw();
    EXPECT_EQ(renderer_->stats().drawCalls, 5);
    EXPECT_EQ(renderer_->stats().itemsDrawn, 5);
    EXPECT_EQ(renderer_->stats().itemsCulled, 3);
    frame_.light.castShadows = true;
    Draw();
    // A lower bound, because a caster outside the camera's view may still be drawn into the shadow
    // map. The total below includes the shadow pass and leaves the five visible boxes as the rest.
    EXPECT_GE(renderer_->stats().shadowDrawCalls, 5);
    EXPECT_EQ(renderer_->stats().drawCalls, 5 + renderer_->stats().shadowDrawCalls);
}

TEST_F(GlRendererTest, ParticlesShowWhileTheyLive) {
    ParticleSettings settings;
    // Equal minimum and maximum take the chance out of the pool, and zero speed keeps the
    // particles at the emitter, in the middle of the picture. The burst must be out as soon as
    // Play is called, since the first drawing comes before any Update.
    settings.speedMin = settings.speedMax = 0.0f;
    settings.lifetimeMin = settings.lifetimeMax = 1.0f;
    settings.startSize = settings.endSize = 3.0f;
    settings.startColour = settings.endColour = glm::vec4(1.0f);
    settings.burstCount = 8;
    ParticlePool pool(settings);
    pool.SetEmitterTransform(glm::translate(glm::mat4(1.0f), {0, 1, 0}));
    pool.Play();
    frame_.particles = {&pool};
    EXPECT_GT(Centre(Draw()).r, 0.9f);
    EXPECT_EQ(renderer_->stats().particlesDrawn, 8);
    EXPECT_EQ(renderer_->stats().drawCalls, 1) << "one instanced draw per pool";
    // Goes past the lifetime of 1, so the burst is dead and the pool costs no draw call.
    pool.Update(1.5f);
    EXPECT_TRUE(Near(Centre(Draw()), kBlack));
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
}

TEST_F(GlRendererTest, AnUnusableTargetDrawsNothing) {
    frame_.items = {Item(box_, kRed, {0, 1, 0})};
    RenderTarget none;
    // A target on which Create was never called. The counters must read zero here even though
    // earlier tests left their own counts in the shared renderer.
    renderer_->Render(frame_, none);
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
    EXPECT_TRUE(none.ReadPixels().empty());
    Log::Clear();
    RenderTarget huge;
    EXPECT_FALSE(huge.Create(1 << 20, 4));
    EXPECT_TRUE(Log::Contains("RENDER: cannot make"));
}

}  // namespace
}  // namespace engine
