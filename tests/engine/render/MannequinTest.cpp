/*
 * Builds small worlds with jointed figures, draws them through RenderSystem and checks colours,
 * poses, bounds and draw counts. Figure places a posed figure, DrawWorld renders the world into
 * picture_, and At reads the pixel on which a world point falls. Pose tests compare a figure's
 * joint matrices with those Rig computes from the same pose. The last test loads looks from
 * content and uses no renderer.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Rig.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Saturated colours, so every pixel says which part it shows.
std::shared_ptr<MannequinLook> TestLook() {
    auto look = std::make_shared<MannequinLook>();
    look->skin = {1, 1, 0, 1};
    look->shirt = {0, 1, 0, 1};
    look->trousers = {0, 0, 1, 1};
    look->shoes = {1, 0, 0, 1};
    look->hair = {1, 0, 1, 1};
    return look;
}

// A camera 5 m in front of the origin at hip height, looking along −z, and white
// ambient light with no sun, so lit surfaces show their colours exactly.
class MannequinTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // GTEST_SKIP in the base leaves only the base's SetUp, so control comes back here. Without
        // this return the line that builds RenderSystem would dereference a null renderer.
        if (IsSkipped()) return;
        Log::SetQuiet(true);
        RenderSystem::RegisterTypes();
        RegisterAnimTypes();
        ASSERT_TRUE(picture_.Create(640, 360));
        system = std::make_unique<RenderSystem>(*renderer_);
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 1, 5});
        // A half turn about y faces the camera along −z. A figure with yaw 0 faces +z and so looks
        // at it, with its left side at +x.
        cam.transform().SetRotation(QuatFromEuler({0, 180, 0}));
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 40.0f;
        camera->backgroundColor = {0, 0, 0, 1};
        settings = &world.CreateGameObject("Settings").AddComponent<RenderSettings>();
        settings->ambientLight = {1, 1, 1, 1};
    }
    void TearDown() override {
        // RenderSystem was built on the fixture's renderer, so it goes before the base cleans up.
        // After a skipped SetUp the pointer is null and the reset does nothing.
        system.reset();
        GlFixture::TearDown();
    }

    MannequinRenderer& Figure(const glm::vec3& position, float yaw = 0.0f) {
        GameObject& o = world.CreateGameObject("Model");
        o.transform().SetPosition(position);
        o.transform().SetRotation(QuatFromEuler({0, yaw, 0}));
        MannequinRenderer& m = o.AddComponent<MannequinRenderer>();
        m.look = TestLook();
        // Posed by hand, since most tests here draw without stepping the world. A test that
        // changes the look or weapon and then reads the pose calls UpdatePose again.
        m.UpdatePose();
        return m;
    }

    TextureData DrawWorld() {
        system->Draw(world, picture_);
        return picture_.ReadPixels();
    }

    glm::vec4 At(const TextureData& picture, const glm::vec3& world) const {
        const glm::vec3 v = camera->WorldToViewportPoint(world);
        // Viewport y runs from 0 at the bottom to 1 at the top while picture rows count from the
        // top, hence 1 − y. The point must be in view, as nothing is clamped.
        return picture.GetPixel(static_cast<int>(v.x * static_cast<float>(picture.width)),
                                static_cast<int>((1.0f - v.y) * static_cast<float>(picture.height)));
    }

    RenderTarget picture_;
    World world;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
};

TEST_F(MannequinTest, EachPartShowsItsLookColourWhereTheFigureStands) {
    Figure({0, 0, 0});
    const TextureData picture = DrawWorld();
    struct Case {
        const char* part;
        glm::vec3 at;  // on the front of the figure, facing the camera
        glm::vec4 colour;
    };
    // The points lie near the front surface of the part, not on its axis, because perspective
    // would shift a deeper point to a different pixel. Left parts have positive x and right parts
    // negative.
    const Case cases[] = {
        {"shirt (chest)", {0.0f, 1.37f, 0.13f}, {0, 1, 0, 1}},
        {"shirt (left sleeve)", {0.2f, 1.35f, 0.06f}, {0, 1, 0, 1}},
        {"trousers (left thigh)", {0.09f, 0.7f, 0.08f}, {0, 0, 1, 1}},
        {"skin (chin)", {0.0f, 1.62f, 0.1f}, {1, 1, 0, 1}},
        {"skin (right fist)", {-0.2f, 0.84f, 0.05f}, {1, 1, 0, 1}},
        {"hair (crown)", {0.0f, 1.81f, 0.08f}, {1, 0, 1, 1}},
        {"shoes (right toe)", {-0.09f, 0.03f, 0.2f}, {1, 0, 0, 1}},
        {"nothing beside it", {0.6f, 1.0f, 0.0f}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(At(picture, c.at), c.colour)) << c.part;
}

TEST_F(MannequinTest, ALookWithGlovesBoxesInThemOnBothFists) {
    MannequinRenderer& boxer = Figure({0, 0, 0});
    auto gloved = TestLook();
    gloved->gloves = {0, 1, 1, 1};
    boxer.look = gloved;
    boxer.UpdatePose();
    EXPECT_TRUE(boxer.posedGloved());
    const TextureData picture = DrawWorld();
    // The same height and depth as the bare fist in the part colours test, so what shows there now
    // must be the glove and not the skin.
    for (const float side : {-1.0f, 1.0f}) {
        EXPECT_TRUE(Near(At(picture, {side * 0.2f, 0.84f, 0.05f}), {0, 1, 1, 1})) << "fist at x " << side * 0.2f;
    }
    // Bare fists have no glove parts at all.
    for (const auto& part : MannequinModel::Get(MannequinWeapon::None).parts()) {
        EXPECT_NE(part.role, MannequinRole::Gloves);
    }
}

TEST_F(MannequinTest, OneMannequinIsOneDrawCallInEachPass) {
    Figure({-1, 0, 0});
    Figure({1, 0, 0}).weapon = MannequinWeapon::Bat;
    DrawWorld();
    EXPECT_EQ(system->stats().itemsDrawn, 2);
    EXPECT_EQ(system->stats().drawCalls, 2);

    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().LookAt({0.3f, -1.0f, -0.5f});
    sun.AddComponent<Light>();
    DrawWorld();
    EXPECT_EQ(system->stats().shadowDrawCalls, 2);
    // drawCalls counts both passes: two figures in the shadow map and two in the picture. The bat
    // held by one of them adds parts but no draw call.
    EXPECT_EQ(system->stats().drawCalls, 4);
}

TEST_F(MannequinTest, TheAnimatorPosesTheFigureAndWithoutOneItStandsAtRest) {
    AnimatorSystem::Of(world);
    MannequinRenderer& still = Figure({-1, 0, 0});
    MannequinRenderer& moving = Figure({1, 0, 0});
    Animator& animator = moving.gameObject().AddComponent<Animator>();
    animator.SetController(Assets::Load<AnimController>("anim/showroom.controller"));
    // Half a second of animation at 60 steps a second, time enough for the guard to move the hand
    // away from rest.
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);

    std::array<glm::mat4, kJointCount> rest;
    // Evaluated with an identity root, as joint matrices are relative to the figure and not to the
    // world. That is why they can equal those of figures standing at x = −1 and x = 1.
    Rig::Evaluate(Rig::RestPose(), glm::mat4(1.0f), rest);
    std::array<glm::mat4, kJointCount> posed;
    Rig::Evaluate(animator.pose(), glm::mat4(1.0f), posed);
    const int hand = static_cast<int>(Joint::LeftHand);
    EXPECT_EQ(still.jointMatrix(Joint::LeftHand), rest[hand]);
    EXPECT_EQ(moving.jointMatrix(Joint::LeftHand), posed[hand]) << "the pose after this frame's animation";
    EXPECT_GT(glm::distance(glm::vec3(posed[hand][3]), glm::vec3(rest[hand][3])), 0.05f) << "the guard raises the fists";
    // Bounds that left out a raised limb could get a figure culled while part of it is still in
    // view, so the end of each bone is checked in the animated pose.
    for (int j = 0; j < kJointCount; ++j) {
        const glm::vec3 end = Rig::BoneEnd(static_cast<Joint>(j), posed[j]);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(end, moving.localBounds().min)) &&
                    glm::all(glm::lessThanEqual(end, moving.localBounds().max)))
            << Rig::Info(static_cast<Joint>(j)).name << " inside the box visibility uses";
    }

    animator.SetEnabled(false);
    // The world is not stepped again, so the change of animator reaches the joints only through
    // this call.
    moving.UpdatePose();
    EXPECT_EQ(moving.jointMatrix(Joint::LeftHand), rest[hand]) << "a disabled animator leaves the rest pose";
}

TEST_F(MannequinTest, WeaponsAreHeldInTheRightFistAndDrawnInTheirColours) {
    // The quarter turn takes the figure's right side, −x, round to +z, where the camera stands, so
    // the body does not hide the weapon.
    MannequinRenderer& figure = Figure({0, 0, 0}, 90.0f);  // side-on, facing +x, right hand nearest
    const size_t bodyParts = MannequinModel::Get(MannequinWeapon::None).parts().size();
    const glm::mat4 toWorld = figure.transform().localToWorldMatrix();
    for (auto [name, weapon] : EnumEntries(MannequinWeapon{})) {
        if (weapon == MannequinWeapon::None) continue;
        figure.weapon = weapon;
        figure.UpdatePose();
        const MannequinModel& model = MannequinModel::Get(weapon);
        ASSERT_GT(model.parts().size(), bodyParts) << name;
        EXPECT_EQ(figure.posedWeapon(), weapon);
        // A weapon's model lists the body parts first and its own parts after them, so the parts
        // from bodyParts on are the weapon's. The palette has its matrices in the same order, and
        // those of the weapon must be exactly the right hand's.
        for (size_t i = bodyParts; i < model.parts().size(); ++i) {
            EXPECT_EQ(model.parts()[i].joint, Joint::RightHand) << name;
            EXPECT_EQ(figure.palette().matrices[i], figure.jointMatrix(Joint::RightHand)) << name;
        }
        // weaponTip is given in the hand joint's space, and the joint matrix brings it into the
        // figure's space, the one localBounds uses.
        const glm::vec3 tip(figure.jointMatrix(Joint::RightHand) * glm::vec4(model.weaponTip(), 1.0f));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(tip, figure.localBounds().max))) << name;

        // Along a long weapon, three quarters of the way to its tip, is its main material.
        if (weapon == MannequinWeapon::Bat || weapon == MannequinWeapon::Sword || weapon == MannequinWeapon::Knife) {
            const glm::vec3 grip(figure.jointMatrix(Joint::RightHand) * glm::vec4(0.0f, -0.08f, 0.0f, 1.0f));
            // The mix takes a quarter of the grip and three quarters of the tip, away from the
            // fist. Both are in the figure's space, so toWorld is still needed before At can find
            // the pixel.
            const glm::vec3 along(toWorld * glm::vec4(glm::mix(grip, tip, 0.75f), 1.0f));
            EXPECT_TRUE(Near(At(DrawWorld(), along), model.weaponMain(), 0.03f)) << name;
        }
    }
}

TEST_F(MannequinTest, ScaleMakesBiggerBuilds) {
    MannequinRenderer& boss = Figure({0, 0, -4});
    const float normalTop = boss.bounds().max.y;
    boss.transform().SetLocalScale(glm::vec3(1.5f));
    // The figure stands at y = 0, so scaling moves its top in direct proportion. There is no
    // UpdatePose in between, which means bounds() has to follow the transform by itself.
    EXPECT_NEAR(boss.bounds().max.y, normalTop * 1.5f, 1e-4f);
    // The chin of a boss half as tall again shows where the crown of a normal figure is.
    EXPECT_TRUE(Near(At(DrawWorld(), {0.0f, 1.62f * 1.5f, -4.0f + 0.15f}), {1, 1, 0, 1}));
}

TEST_F(MannequinTest, AFigureCastsAShadowUnlessToldNot) {
    settings->ambientLight = {0.2f, 0.2f, 0.2f, 1};
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().LookAt({1, -1, -1});
    Light& light = sun.AddComponent<Light>();
    light.color = {1, 1, 1, 1};
    MeshRenderer& ground = world.CreateGameObject("Ground").AddComponent<MeshRenderer>();
    ground.mesh = MeshKind::Plane;
    ground.size = {20, 0, 20};
    MannequinRenderer& figure = Figure({0, 0, 0});
    camera->transform().SetPosition({0, 3, 6});
    camera->transform().LookAt({0, 0.5f, 0});

    // The sun comes down over the figure's right shoulder: the torso's shadow falls
    // behind it to the left.
    const glm::vec3 inShadow{1.1f, 0.0f, -1.1f};
    const glm::vec3 open{-1.5f, 0.0f, -1.1f};
    const TextureData shadowed = DrawWorld();
    EXPECT_NEAR(At(shadowed, inShadow).r, 0.2f, 0.03f);
    // The ground takes the slanting sun at 1 / √3, about 0.58 of its strength, which with the
    // ambient 0.2 comes to about 0.78.
    EXPECT_GT(At(shadowed, open).r, 0.7f);
    figure.castShadows = false;
    const TextureData unshadowed = DrawWorld();
    EXPECT_TRUE(Near(At(unshadowed, inShadow), At(unshadowed, open)));
}

TEST(MannequinLook, LooksLoadFromContentAndBadOnesNameFileAndPath) {
    const auto look = Assets::Load<MannequinLook>("looks/showroom_red");
    EXPECT_EQ(look->key, "looks/showroom_red");
    // Differing from a default look's shirt shows that the colour was really read from the file.
    EXPECT_NE(look->shirt, MannequinLook{}.shirt);

    struct Bad {
        const char* json;
        const char* path;
    };
    // A value of the wrong form, a key that looks do not have, and an array where the other two
    // have an object. The expected path points at the offending member in the first two.
    for (const Bad& bad : {Bad{R"({"shirt": "blue"})", "/shirt"}, Bad{R"({"hat": "#ffffff"})", "/hat"},
                           Bad{R"(["#ffffff"])", ""}}) {
        try {
            MannequinLook::FromJson(Json::parse(bad.json), "looks/bad.json");
            // Reached only if FromJson throws nothing. Without it a bad look that loads would pass
            // the test unnoticed.
            ADD_FAILURE() << bad.json << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "looks/bad.json");
            EXPECT_EQ(e.path(), bad.path) << e.what();
        }
    }
    EXPECT_THROW(Assets::Load<MannequinLook>("looks/no_such_look"), ContentError);
    EXPECT_THROW(Assets::Load<MannequinLook>("textures/brick"), ContentError);
}

}  // namespace
}  // namespace engine
