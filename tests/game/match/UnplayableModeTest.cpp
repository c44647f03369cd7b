// The shipped level scene in a mode it cannot play yet: a plain notice instead of a level
// that never ends, and the way home through the loading screen after a few seconds or at
// a tap; the street fight and a mode with its arena in the scene never see the notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/match/UnplayableModePanel.h"
#include "game/progression/game_data.h"
#include "game/progression/loading_text.h"
#include "game/progression/main_menu_1.h"
#include "tests/game/match/LoadProbe.h"
#include "tests/support/ShippedSceneSetup.h"
#include "tests/support/ChildPath.h"

namespace {

using levelstart::LoadProbe;
constexpr double kFrame = 1.0 / 60.0;

// Active or not.
engine::GameObject* Named(const engine::World& world, const std::string& name) {
    for (const auto& o : world.objects()) {
        if (o->name == name && !o->isDestroyed()) return o.get();
    }
    return nullptr;
}


class UnplayableMode : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        LoadProbe::StaticType();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        engine::Input::Reset();
        ClearEnemyRegistry();
    }

    // Loads the level scene in `mode`; the loading screen only records what it is asked.
    void Load(int mode) {
        game_data::Instance()->ModeNo = mode;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        Steps(1);
        loading = Named(world, "LoadingPanel");
        ASSERT_NE(loading, nullptr);
        // The probe takes the real loading screen's place: the test sees the way home
        // without the level being torn down under it.
        engine::Destroy(loading->GetComponent<loading_text>());
        Steps(1);
        loads = &loading->AddComponent<LoadProbe>();
        notice = Named(world, "ModeNoticePanel");
        ASSERT_NE(notice, nullptr);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    engine::World world;
    engine::GameObject* loading = nullptr;
    LoadProbe* loads = nullptr;
    engine::GameObject* notice = nullptr;
};

// Every shipped mode has its place; a mode number without one (a newer menu's, say) gets
// the notice.
TEST_F(UnplayableMode, AModeWithoutAPlaceSaysItAndGoesHomeAfterAWaitOrAtATap) {
    struct Case {
        int mode;
        bool tap;
    };
    for (const Case c : {Case{4, false}, Case{4, true}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.tap ? ", tapped" : ", waiting"));
        main_menu_1::coming_from_inner_scene = true;
        Load(c.mode);
        EXPECT_TRUE(notice->activeInHierarchy());
        const engine::GameObject* titleObject = FindChildPath(*notice, "Title");
        const engine::Text* title = titleObject ? titleObject->GetComponent<engine::Text>() : nullptr;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, "THIS MODE IS NOT PLAYABLE YET");
        EXPECT_FALSE(loading->activeSelf());

        if (c.tap) {
            // The notice lies over the start panel: the finger meets it first.
            engine::Input::InjectTap({960.0f, 540.0f});
            Steps(2);
        } else {
            // The level waits frozen for its tap; the notice counts real time.
            Steps(static_cast<int>(3.5 / kFrame));
            EXPECT_TRUE(loads->scenes.empty()) << "not before its few seconds";
            Steps(static_cast<int>(1.0 / kFrame));
        }
        EXPECT_EQ(loads->scenes, std::vector<std::string>{"main_menu"});
        EXPECT_FALSE(main_menu_1::coming_from_inner_scene) << "home opens the menu's first panel";
        EXPECT_TRUE(notice->GetComponent<UnplayableModePanel>()->wentHome());
    }
}

TEST_F(UnplayableMode, TheStreetFightTheCarParkAndTheRingHideTheNotice) {
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Load(mode);
        Steps(static_cast<int>(5.0 / kFrame));
        EXPECT_FALSE(notice->activeInHierarchy());
        EXPECT_TRUE(loads->scenes.empty());
    }
}

}  // namespace
