/*
 * Loads scenes and texture recipes from JSON the way the engine does, then inspects the resulting
 * components or the error text. Each test writes its files into a temporary content root, and the
 * scene manager reads them from there. The content root and the asset cache are shared by the
 * whole process, so the fixture switches them before a test and restores them afterwards. Nothing
 * is drawn; the checks stop at component fields, texture pixels, bounds and particle counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Asset.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A throw-away content root holding the scenes and texture recipes each test writes.
class RenderContent : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RenderSystem::RegisterTypes();
        // The process id keeps test processes running at the same time from writing to, or
        // deleting, each other's folder.
        root = std::filesystem::temp_directory_path() / ("alley-render-content-" + std::to_string(::getpid()));
        for (const char* dir : {"scenes", "textures", "config"}) std::filesystem::create_directories(root / dir);
        // Content::Path resolves against the current root, so this copy has to happen before
        // SetRoot below points at the temporary folder.
        std::filesystem::copy_file(Content::Path("config/layers.json"), root / "config/layers.json",
                                   std::filesystem::copy_options::overwrite_existing);
        saved = Content::Root();
        Content::SetRoot(root.string());
        // Assets cached by an earlier test could otherwise be returned for the same name instead
        // of the files written here.
        Assets::ClearCache();
    }
    // The old root comes back before the folder is deleted, so the global setting never names a
    // missing directory.
    void TearDown() override {
        Assets::ClearCache();
        Content::SetRoot(saved);
        std::filesystem::remove_all(root);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a load straight afterwards sees the whole text. The target folder must be one that
    // SetUp created.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Returns the message of a failed load, or an empty string if the scene loads, in which case
    // the caller's searches find nothing and fail. Other exception types are not caught and fail
    // the test themselves. Each call overwrites bad.json.
    std::string LoadError(const std::string& scene) {
        Write("scenes/bad.json", scene);
        try {
            world.scenes().LoadSceneNow("bad");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root;
    std::string saved;
    // As a fixture member the world is built before SetUp and destroyed after TearDown, so loaded
    // objects outlive the temporary folder.
    World world;
};

TEST_F(RenderContent, ASceneDescribesCameraSunSettingsMeshesAndParticles) {
    // Must exist before the scene loads, because the wall refers to it as @textures/wall.
    Write("textures/wall.json", R"({"kind": "Facade", "width": 64, "height": 64, "windowColumns": 2, "brickRows": 4,
                                    "brick": "#803020", "smooth": false})");
    Write("scenes/street.json", R"({"scene": "street", "objects": [
        {"id": "cam", "name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 2, 10], "rotation": [0, 180, 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "farClipPlane": 200}}]},
        {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "shadows": "Hard",
                                                                    "color": [1, 0.9, 0.8]}}]},
        {"name": "Settings", "components": [{"type": "RenderSettings",
                                             "fields": {"fog": true, "fogMode": "Linear", "fogEndDistance": 80}}]},
        {"name": "Wall", "transform": {"position": [0, 3, -4]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [20, 6, 1],
                                                            "texture": "@textures/wall", "tiling": [4, 1]}}]},
        {"name": "Fighter", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "Capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
                       "color": "#c03030", "castShadows": false}}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem",
            "fields": {"burstCount": 6, "additive": true, "startColor": [1, 0.8, 0.2, 1], "playOnAwake": false}}]}
    ]})");
    world.scenes().LoadSceneNow("street");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
    EXPECT_EQ(world.Find("Sun")->GetComponent<Light>()->shadows, LightShadows::Hard);
    EXPECT_EQ(world.Find("Settings")->GetComponent<RenderSettings>()->fogMode, FogMode::Linear);

    const MeshRenderer* wall = world.Find("Wall")->GetComponent<MeshRenderer>();
    ASSERT_NE(wall->texture, nullptr);
    EXPECT_EQ(wall->texture->width(), 64);
    EXPECT_FALSE(wall->texture->options().smooth);
    EXPECT_TRUE(wall->isVisible());
    // Red of #803020 is 0x80 / 255, about 0.5. Four brick rows over 64 pixels are 16 high, so row
    // 8 is the middle of a course, away from its joints.
    EXPECT_NEAR(wall->texture->picture().GetPixel(4, 8).r, 0.5f, 0.1f) << "a brick, not mortar";

    const MeshRenderer* fighter = world.Find("Fighter")->GetComponent<MeshRenderer>();
    EXPECT_EQ(fighter->mesh, MeshKind::Capsule);
    EXPECT_FALSE(fighter->castShadows);
    // Half of the 1.8 height is 0.9, and the centre offset of 0.9 brings the lowest point to 0.
    EXPECT_NEAR(fighter->bounds().min.y, 0.0f, 1e-5f) << "the centre lifts the capsule onto the ground";
    EXPECT_NEAR(fighter->color.r, 0xc0 / 255.0f, 1e-3f);

    ParticleSystem* sparks = world.Find("Sparks")->GetComponent<ParticleSystem>();
    // Zero here shows that loading alone did not start the system. SendMessage then reaches Play
    // by its name, and the count of 6 matches burstCount from the scene.
    EXPECT_EQ(sparks->particleCount(), 0) << "playOnAwake off";
    world.Find("Sparks")->SendMessage("Play");
    EXPECT_EQ(sparks->particleCount(), 6);
}

TEST_F(RenderContent, BadRenderContentFailsWithFileAndPath) {
    // Each recipe holds a single mistake, so the message can be traced to it: a misspelt field, a
    // size beyond the limit and a kind that does not exist.
    Write("textures/typo.json", R"({"kind": "Checker", "cellz": 4})");
    Write("textures/huge.json", R"({"kind": "Noise", "width": 100000})");
    Write("textures/kind.json", R"({"kind": "Marble"})");
    // Every fragment in expected must occur in the message. The file named is the one holding the
    // mistake: a bad reference is reported against bad.json, while a fault inside a recipe is
    // reported against the recipe's own file.
    struct Case {
        const char* name;
        const char* component;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"unknown mesh kind", R"({"type": "MeshRenderer", "fields": {"mesh": "Teapot"}})",
         {"bad.json", "/fields/mesh", "unknown value 'Teapot'"}},
        {"missing texture", R"({"type": "MeshRenderer", "fields": {"texture": "@textures/none"}})",
         {"bad.json", "/fields/texture", "none.json"}},
        {"texture outside its folder", R"({"type": "MeshRenderer", "fields": {"texture": "@anim/walk"}})",
         {"bad.json", "textures are named"}},
        {"misspelt recipe field", R"({"type": "MeshRenderer", "fields": {"texture": "@textures/typo"}})",
         {"typo.json", "unknown field 'cellz'"}},
        {"oversized recipe", R"({"type": "MeshRenderer", "fields": {"texture": "@textures/huge"}})",
         {"huge.json", "texture size"}},
        {"unknown recipe kind", R"({"type": "MeshRenderer", "fields": {"texture": "@textures/kind"}})",
         {"kind.json", "/kind", "Marble"}},
        {"unknown light type", R"({"type": "Light", "fields": {"type": "Spot"}})", {"bad.json", "/fields/type", "Spot"}},
    };
    for (const Case& c : cases) {
        // Wraps the component in the smallest scene that can hold it. One world takes all these
        // failing loads in turn, so a failure must leave it able to load again.
        const std::string error = LoadError(std::string(R"({"scene": "bad", "objects": [{"name": "X", "components": [)") +
                                            c.component + "]}]}");
        for (const char* part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace engine
