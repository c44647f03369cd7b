/*
 * Drives a loading panel through scene loads and records the percentage text and bar fill after
 * each frame. The fixture builds the panel by hand around a loading_text component, messages start
 * it, and a counter fed by the sceneLoaded event tells the tests when a load is complete. The
 * panel must be wired while inactive and opened last. The tests cover the held first load, the
 * immediate later one and a scene that does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/progression/loading_text.h"

using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        RegisterAllTypes();
        world.scenes().LoadSceneNow("sandbox");
        // Subscribed after the sandbox is loaded, so that load is not counted and loads starts at
        // 0.
        world.scenes().sceneLoaded.Subscribe(this, [this](const std::string&) { ++loads; });
        hud = &world.CreateGameObject("HUD");
        // The panel survives loads here so one screen can show several.
        panel = &world.CreateGameObject("LoadingPanel");
        world.DontDestroyOnLoad(*panel);
        // Kept inactive while the component is added and its fields are filled, so that opening it
        // at the end of the setup finds everything in place.
        panel->SetActive(false);
        text = &world.CreateGameObject("Percent", &panel->transform()).AddComponent<engine::Text>();
        bar = &world.CreateGameObject("Bar", &panel->transform()).AddComponent<engine::Image>();
        bar->imageType = engine::ImageType::Filled;
        screen = &panel->AddComponent<loading_text>();
        // The null entry checks that a gap in the list is passed over when the objects are hidden
        // and shown again.
        screen->objs = {hud, nullptr};
        screen->percentage_loaded = text;
        screen->loading_bar = bar;
        panel->SetActive(true);
    }
    // The callback captures this fixture, so it has to be removed before the fixture goes.
    void TearDown() override { world.scenes().sceneLoaded.Unsubscribe(this); }

    struct Frame {
        std::string text;
        float fill;
    };
    // Steps until a scene has loaded (or the patience runs out) and returns what each frame showed.
    std::vector<Frame> StepUntilLoaded(int patience = 60) {
        std::vector<Frame> shown;
        const int before = loads;
        // With the default patience this is at most 60 steps, one second of game time. The frame
        // in which the load lands is recorded as well, so it is the last entry.
        while (loads == before && patience-- > 0) {
            world.Step(kFrame);
            shown.push_back({text->text, bar->fillAmount()});
        }
        return shown;
    }
    // Frames that held the load back at 99%.
    static long Held(const std::vector<Frame>& frames) {
        // The fill test leaves out a frame that still reads 99% but already has a full bar.
        return std::count_if(frames.begin(), frames.end(),
                             [](const Frame& f) { return f.text == "99%" && f.fill < 1.0f; });
    }

    engine::World world;
    int loads = 0;
    GameObject* hud = nullptr;
    GameObject* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Image* bar = nullptr;
    loading_text* screen = nullptr;
};

TEST_F(LoadingScreen, OpeningThePanelHidesItsObjects) {
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(screen->loaded);
}

TEST_F(LoadingScreen, TheFirstLoadHoldsAt99PercentFor15FramesAndLaterLoadsSwitchAtOnce) {
    // A weak handle, not an address: the new street may well reuse the old one's memory.
    const engine::Ref<GameObject> street(GameObject::Find("Street"));
    ASSERT_TRUE(street);
    panel->SendMessage("start_loading", std::string("sandbox"));
    const std::vector<Frame> first = StepUntilLoaded();
    ASSERT_EQ(loads, 1);
    EXPECT_EQ(world.scenes().activeSceneName(), "sandbox");
    EXPECT_FALSE(street) << "the old street went with its scene";
    EXPECT_NE(GameObject::Find("Street"), nullptr) << "the scene was built anew";
    // The run starts at 0%, jumps to a fill of 0.98 shown as 99%, stays there for 15 frames and
    // ends with a fill of 1.
    EXPECT_EQ(Held(first), 15);
    EXPECT_EQ(first.front().text, "0%");
    EXPECT_FLOAT_EQ(first[1].fill, 0.98f);
    EXPECT_EQ(first[1].text, "99%");
    EXPECT_FLOAT_EQ(first.back().fill, 1.0f);
    EXPECT_TRUE(screen->loaded);
    EXPECT_EQ(screen->counter, 15);

    // This message carries no scene name; the component takes the active scene.
    panel->SendMessage("start_loading_loaded");
    const std::vector<Frame> again = StepUntilLoaded();
    ASSERT_EQ(loads, 2);
    EXPECT_EQ(world.scenes().activeSceneName(), "sandbox") << "the active scene is reloaded";
    EXPECT_EQ(Held(again), 0);
    EXPECT_LE(again.size(), 3u);
}

TEST_F(LoadingScreen, AMissingSceneIsLoggedOnceAndTheLevelStays) {
    // A plain pointer will do here, because no load happens and the object must stay the same one.
    GameObject* street = GameObject::Find("Street");
    panel->SendMessage("start_loading", std::string("no_such_scene"));
    // Nothing loads, so all 30 steps run. That gives a repeated message time to appear before the
    // count of 1 is checked.
    StepUntilLoaded(30);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(GameObject::Find("Street"), street);
    EXPECT_EQ(std::count(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                         "loading_text: no scene 'no_such_scene' to load; staying on this one"),
              1);
    EXPECT_FALSE(panel->activeSelf()) << "the panel closes";
    EXPECT_TRUE(hud->activeSelf()) << "and what it hid comes back";
}

}  // namespace
