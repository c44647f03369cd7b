#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/effects/MovingCar.h"

namespace {

class StreetKit : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
    }
    engine::World world;
};

TEST_F(StreetKit, EveryPieceLoadsAndDrawsOnTheEnvironmentLayer) {
    const int environment = engine::Layers::NameToLayer("Environment");
    int pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Path("prefabs/street"))) {
        const std::string name = "street/" + entry.path().stem().string();
        engine::GameObject& piece = world.scenes().Prefab(name);
        std::vector<engine::MeshRenderer*> renderers = piece.GetComponentsInChildren<engine::MeshRenderer>(true);
        EXPECT_FALSE(renderers.empty()) << name;
        const bool lighting = piece.GetComponent<engine::RenderSettings>() != nullptr;
        // The sky belongs to the lighting; everything else is street.
        for (engine::MeshRenderer* r : renderers) {
            if (!lighting) {
                EXPECT_EQ(r->gameObject().layer(), environment) << name << " / " << r->gameObject().name;
            }
        }
        ++pieces;
    }
    EXPECT_GE(pieces, 14);
}

TEST_F(StreetKit, DayAndNightBringASunSettingsAndASky) {
    for (const char* name : {"street/daylight", "street/night"}) {
        engine::GameObject& lighting = world.scenes().Prefab(name);
        const engine::RenderSettings* settings = lighting.GetComponent<engine::RenderSettings>();
        ASSERT_NE(settings, nullptr) << name;
        EXPECT_TRUE(settings->fog) << name;
        const engine::Light* sun = lighting.GetComponentInChildren<engine::Light>(true);
        ASSERT_NE(sun, nullptr) << name;
        EXPECT_NE(sun->shadows, engine::LightShadows::None) << name;
        ASSERT_NE(lighting.transform().Find("Sky"), nullptr) << name;
    }
    const auto* day = world.scenes().Prefab("street/daylight").GetComponent<engine::RenderSettings>();
    const auto* night = world.scenes().Prefab("street/night").GetComponent<engine::RenderSettings>();
    EXPECT_GT(day->ambientLight.r + day->ambientLight.g, night->ambientLight.r + night->ambientLight.g);
}

TEST_F(StreetKit, TheShowroomHasThreeAnimatedFightersSparksTrafficAndNineLines) {
    world.scenes().LoadSceneNow("showroom");
    const auto mannequins = world.FindObjectsOfType<engine::MannequinRenderer>();
    ASSERT_EQ(mannequins.size(), 3u);
    std::set<std::string> looks;
    std::set<std::string> states;
    for (const engine::MannequinRenderer* m : mannequins) {
        ASSERT_NE(m->look, nullptr);
        looks.insert(m->look->key);
        const engine::Animator* animator = m->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        states.insert(animator->currentStateName());
    }
    EXPECT_EQ(looks.size(), 3u) << "three colour schemes";
    EXPECT_EQ(states, (std::set<std::string>{"Idle", "Walk", "Jab"}));
    EXPECT_EQ(world.FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<MovingCar>().size(), 1u);

    engine::GameObject* panel = engine::GameObject::Find("TextPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetComponentInParent<engine::Canvas>(), nullptr);
    const auto lines = panel->GetComponentsInChildren<engine::Text>();
    ASSERT_EQ(lines.size(), 9u);
    std::set<std::string> texts;
    for (const engine::Text* line : lines) texts.insert(line->text);
    EXPECT_EQ(texts.size(), 9u) << "one line per language";

    // The night variant builds from the same kit.
    world.scenes().LoadSceneNow("showroom_night");
    EXPECT_EQ(world.FindObjectsOfType<engine::MannequinRenderer>().size(), 2u);
}

}  // namespace
