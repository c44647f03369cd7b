/*
 * Renders small worlds into an offscreen target and judges the result by a few pixels, mostly the
 * centre one, and by the draw statistics. The fixture builds a camera on a rig looking at the
 * origin; tests add objects, call DrawWorld and compare colours. Objects are unlit by default, so
 * the expected pixel is simply the object's colour. Statistics are read after the draw they
 * describe, and scene changes take effect on the next draw.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GlFixture.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

const Color kRed{1, 0, 0, 1};

class RenderSystemTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one must stop
        // by itself before it uses renderer_.
        if (IsSkipped()) return;
        Log::SetQuiet(true);
        RenderSystem::RegisterTypes();
        system = std::make_unique<RenderSystem>(*renderer_);
        GameObject& rig = world.CreateGameObject("Rig");
        // The rig stands 10 units out on +z at the height of the test objects and is turned half
        // round to face them. Objects at (0, 1, 0) therefore cover the centre pixel.
        rig.transform().SetPosition({0, 1, 10});
        rig.transform().SetRotation(QuatFromEuler({0, 180, 0}));
        // The camera is a child of the rig, so a local offset shifts the view while the rig stays
        // in place.
        GameObject& cam = world.CreateGameObject("Main Camera", &rig.transform());
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 40.0f;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The render system was built on renderer_, so it goes before the base fixture tears down.
        // After a skip the pointer is still null and reset does nothing.
        system.reset();
        GlFixture::TearDown();
    }

    MeshRenderer& Add(const glm::vec3& position, const Color& color = kRed, bool lit = false) {
        GameObject& o = world.CreateGameObject("Thing");
        o.transform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.color = color;
        r.lit = lit;
        return r;
    }

    TextureData DrawWorld() {
        system->Draw(world, target_);
        return target_.ReadPixels();
    }

    World world;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, DrawsTheEnabledRenderersOfActiveObjectsThroughTheMainCamera) {
    MeshRenderer& box = Add({0, 1, 0});
    EXPECT_TRUE(Near(Centre(DrawWorld()), {1, 0, 0, 1}));
    EXPECT_EQ(system->stats().itemsDrawn, 1);

    // Each switch is turned back on before the next is tried, so every black picture has one
    // cause: first the disabled component, then the inactive object.
    box.SetEnabled(false);
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0, 0, 0, 1}));
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0, 0, 0, 1}));
    box.gameObject().SetActive(true);

    // Clearing first keeps earlier lines out of the count. The camera stays enabled and loses just
    // its tag, which is enough for it not to be used; two draws must then log one line.
    Log::Clear();
    camera->gameObject().SetTag("Untagged");
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0, 0, 0, 1}));
    DrawWorld();
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const std::string& l) { return l.find("no enabled camera") != std::string::npos; }),
              1) << "said once, not every frame";
}

TEST_F(RenderSystemTest, ACameraShakeInsideTheRigMovesThePicture) {
    Add({0, 1, 0});
    // An offset of 0.8 exceeds the box's half width, so the centre pixel misses it. The rig's half
    // turn makes local +x point along world -x.
    camera->transform().SetLocalPosition({0.8f, 0, 0});
    const TextureData shaken = DrawWorld();
    EXPECT_TRUE(Near(Centre(shaken), {0, 0, 0, 1})) << "the box left the centre";
    // The camera moved to its right, so the box shows left of centre.
    EXPECT_TRUE(Near(shaken.GetPixel(shaken.width / 2 - 12, shaken.height / 2), {1, 0, 0, 1}));
}

TEST_F(RenderSystemTest, EqualShapesShareOneMesh) {
    for (int i = 0; i < 10; ++i) Add({-4.0f + static_cast<float>(i), 1, 0});
    DrawWorld();
    EXPECT_EQ(system->meshCount(), 1u);
    // Sharing the mesh does not merge the draws: ten boxes still cost ten calls, one each.
    EXPECT_EQ(system->stats().drawCalls, 10);
    MeshRenderer& capsule = Add({0, 3, 0});
    capsule.mesh = MeshKind::Capsule;
    DrawWorld();
    EXPECT_EQ(system->meshCount(), 2u);
    // A further draw with the same shapes must reuse both meshes, so the count may not grow from
    // frame to frame.
    DrawWorld();
    EXPECT_EQ(system->meshCount(), 2u);
}

TEST_F(RenderSystemTest, LightAndSettingsComeFromTheScene) {
    Add({0, 1, 0}, {1, 1, 1, 1}, true);
    GameObject& settingsObject = world.CreateGameObject("Settings");
    RenderSettings& settings = settingsObject.AddComponent<RenderSettings>();
    settings.ambientLight = {0.2f, 0.2f, 0.2f, 1};
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0.2f, 0.2f, 0.2f, 1})) << "no sun: ambient only";

    GameObject& sun = world.CreateGameObject("Sun");
    // Shining along +z from behind the camera onto the box's front (+z) face.
    sun.transform().SetRotation(QuatFromEuler({0, 180, 0}));
    Light& light = sun.AddComponent<Light>();
    light.color = {0.5f, 0.5f, 0.5f, 1};
    light.shadows = LightShadows::None;
    // The light meets the face head-on and the surface is white, so ambient 0.2 plus sun 0.5 gives
    // 0.7.
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0.7f, 0.7f, 0.7f, 1}));

    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = {0, 0, 1, 1};
    settings.fogStartDistance = 0.0f;
    settings.fogEndDistance = 10.0f;
    // The front face is at z = 0.5 and the camera at z = 10. A linear mix at 0.95 leaves about
    // 0.035 of red and brings blue to about 0.985.
    const glm::vec4 fogged = Centre(DrawWorld());
    EXPECT_GT(fogged.b, fogged.r) << "distance 9.5 of 10 is mostly fog";
}

TEST_F(RenderSystemTest, TexturesFromRecipesDrawAndEmptyPicturesDrawTheColour) {
    MeshRenderer& quad = Add({0, 1, 0}, {1, 1, 1, 1});
    quad.mesh = MeshKind::Quad;
    quad.size = {4, 4, 0};
    TextureRecipe recipe;
    recipe.kind = TextureKind::Solid;
    recipe.width = recipe.height = 4;
    // The quad's own colour is white, so the green seen at the centre has to come from the
    // texture.
    recipe.colorA = {0, 1, 0, 1};
    quad.texture = std::make_shared<Texture>(recipe);
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0, 1, 0, 1}));

    quad.texture = Texture::FromPicture(TextureData::Decode(nullptr, 0));
    // Magenta differs from both the earlier green picture and the white tint, so seeing it shows
    // that the plain colour was drawn.
    quad.color = {1, 0, 1, 1};
    EXPECT_TRUE(Near(Centre(DrawWorld()), {1, 0, 1, 1}));
}

TEST_F(RenderSystemTest, ParticleSystemsAreDrawnWhileAlive) {
    GameObject& o = world.CreateGameObject("Puff");
    o.transform().SetPosition({0, 1, 0});
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    // Zero speed keeps the particles at the emitter, and a constant size and colour make the
    // centre pixel independent of their age.
    p.startSpeedMin = p.startSpeedMax = 0.0f;
    p.startSize = p.endSize = 3.0f;
    p.endColor = p.startColor;
    p.Play();
    EXPECT_GT(Centre(DrawWorld()).r, 0.9f);
    EXPECT_EQ(system->stats().particlesDrawn, p.particleCount());
    p.Clear();
    EXPECT_TRUE(Near(Centre(DrawWorld()), {0, 0, 0, 1}));
}

TEST_F(RenderSystemTest, ScreenshotOfTheWorld) {
    Add({0, 1, 0});
    const auto path = std::filesystem::temp_directory_path() / "render_system_shot.png";
    // ASSERT rather than EXPECT, because file_size below throws if no file was written. The size
    // check is a rough sign of real image data and does not look at pixels.
    ASSERT_TRUE(system->Screenshot(world, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
