// The level's HUD canvas (content/prefabs/hud/ingame_hud.json) built the way a scene builds it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Name.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/match/Fade_Manager_F.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/match/Ingame_Player_Image_Name.h"
#include "game/opponents/time_controller.h"
#include "game/progression/loading_text.h"
#include "game/progression/store_item_controller.h"
#include "tests/support/ChildPath.h"

using engine::GameObject;

namespace {

// Lets the table below treat all references alike: one to an object gives that object, one to a
// component gives the object that carries it, and an unset one gives null. The choice is made at
// compile time because a GameObject has no owner to ask for.
template <class T>
GameObject* ObjectOf(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, GameObject>) return ref.get();
    else return ref ? &ref->gameObject() : nullptr;
}
// The same for plain component pointers, such as the result of a search through the children.
GameObject* ObjectOf(const engine::Component* c) { return c ? &c->gameObject() : nullptr; }

// The object's path below root ("" for root itself, "?" when it is not below root).
std::string PathBelow(const GameObject* go, const GameObject& root) {
    std::string path;
    // Climbs from the object towards root and puts each name in front: "Punch", then
    // "Fight_Controls/Punch", and so on. It stops at root or where the parents run out.
    for (; go && go != &root; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        path = path.empty() ? go->name : go->name + "/" + path;
    // Having run out of parents means the object hangs elsewhere, and a null object ends here as
    // well.
    return go == &root ? path : "?";
}

// Looks for a component on the target that can take the button's call. The first match decides
// wantsArgument, which is left untouched when nothing matches, so the caller sets it beforehand.
bool TakesCall(const GameObject& target, const engine::PersistentCall& call, bool& wantsArgument) {
    for (const auto& c : target.components()) {
        // An empty component name accepts whichever component has the method. A given name must
        // equal the component's own type name; naming a base class does not match a derived
        // component.
        if (!call.component.empty() && c->type().name != call.component) continue;
        // Goes up through the base types, so an inherited method counts as well.
        for (const engine::TypeInfo* t = &c->type(); t; t = t->base) {
            if (const engine::MethodInfo* m = t->FindMethod(engine::InternName(call.method))) {
                wantsArgument = m->arg != engine::ArgKind::None;
                return true;
            }
        }
    }
    return false;
}

TEST(HudCanvas, BuildsWithEveryReferenceOnItsPanelInItsStartStateAndEveryButtonBound) {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Use(nullptr);
    RegisterAllTypes();
    engine::World world;
    // The world is never stepped in this test, so the states compared below are those the prefab
    // is built with, before a frame of play can change them.
    GameObject& hud = engine::SceneLoader::BuildObject(world, engine::Json::parse(R"({"prefab": "$hud/ingame_hud"})"), "test.json");
    ASSERT_TRUE(hud.CompareTag("ingamegui"));
    const auto* gui = hud.GetComponent<IngameGui>();
    const auto* manager = hud.GetComponent<GameManager>();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(manager, nullptr);

    const std::string touch = "InGamePanel/Controls/TouchControls/";
    // A row names a reference, the object it leads to, that object's expected path below the HUD,
    // and its own active flag.
    struct Case {
        const char* field;
        GameObject* object;
        std::string path;
        bool active;
    };
    // The list entries are guarded by size, so a short list gives a null that fails with the
    // field's name instead of reading past the end. An empty path means the HUD object itself, as
    // for game_manager_script. Joy_Stick and Joy_stick are different fields: the first is the
    // outer object, the second the ring inside it. The tag rows check that a search by tag lands
    // on the right object.
    const Case cases[] = {
        {"ingame_panel", ObjectOf(gui->ingame_panel), "InGamePanel", true},
        {"pause_panel", ObjectOf(gui->pause_panel), "PausePanel", false},
        {"help_panel", ObjectOf(gui->help_panel), "HelpPanel", false},
        {"store_panel", ObjectOf(gui->store_panel), "StorePanel", false},
        {"controls", ObjectOf(gui->controls), "InGamePanel/Controls", true},
        {"UI_Buttons_Game[0]", gui->UI_Buttons_Game.size() > 0 ? ObjectOf(gui->UI_Buttons_Game[0]) : nullptr, touch + "Fight_Controls", true},
        {"UI_Buttons_Game[1]", gui->UI_Buttons_Game.size() > 1 ? ObjectOf(gui->UI_Buttons_Game[1]) : nullptr, "InGamePanel/Controls/HurricaneSlot", true},
        {"UI_Buttons_Game[2]", gui->UI_Buttons_Game.size() > 2 ? ObjectOf(gui->UI_Buttons_Game[2]) : nullptr, "InGamePanel/Controls/SwordSlot", true},
        {"Hit_Button", ObjectOf(gui->Hit_Button), touch + "Fight_Controls/Punch", true},
        {"dEFEND_bTN", ObjectOf(gui->dEFEND_bTN), touch + "Fight_Controls/Defend", true},
        {"Joy_Stick", ObjectOf(gui->Joy_Stick), touch + "JoyStick", true},
        {"Joy_stick", ObjectOf(gui->Joy_stick), touch + "JoyStick/Joy_Stick_Outer", true},
        {"Joy_stick_handle", ObjectOf(gui->Joy_stick_handle), touch + "JoyStick/Joy_Stick_Outer/Joy_Stick_Inner", true},
        {"reload_btn", ObjectOf(gui->reload_btn), "InGamePanel/Controls/GunHud/Reload", false},
        {"bullets", ObjectOf(gui->bullets), "InGamePanel/Controls/GunHud/Bullets", true},
        {"intant_power_go", ObjectOf(gui->intant_power_go), "InGamePanel/InstantPowerEffect", true},
        {"power_count", ObjectOf(gui->power_count), "InGamePanel/Controls/Items/InstantPower/Count/Number", true},
        {"medi_kit_count", ObjectOf(gui->medi_kit_count), "InGamePanel/Controls/Items/Medic/Count/Number", true},
        {"Butt_Kick_Text", ObjectOf(gui->Butt_Kick_Text), "InGamePanel/Controls/Items/ButtKicks/Count/Number", true},
        {"time_remain_text", ObjectOf(gui->time_remain_text), "InGamePanel/TopBar/Clock/Time", true},
        {"store_controller", ObjectOf(gui->store_controller), "StoreItemController", true},
        {"game_manager_script", ObjectOf(gui->game_manager_script), "", true},
        {"Hurricane_Refresh_Content", ObjectOf(gui->Hurricane_Refresh_Content), "InGamePanel/Controls/HurricaneSlot/Refresh", true},
        {"Sword_Refresh_Content", ObjectOf(gui->Sword_Refresh_Content), "InGamePanel/Controls/SwordSlot/Refresh", true},
        {"BossHealthBar", ObjectOf(gui->BossHealthBar), "InGamePanel/TopBar/BossHealthBar", false},
        {"boss_image_bar_to_fill", ObjectOf(gui->boss_image_bar_to_fill), "InGamePanel/TopBar/BossHealthBar/Fill", true},
        {"level_success_panel", ObjectOf(gui->level_success_panel), "LevelSuccessPanel", false},
        {"level_fail_panel", ObjectOf(gui->level_fail_panel), "LevelFailPanel", false},
        {"game_end_total_coins", ObjectOf(gui->game_end_total_coins), "LevelSuccessPanel/Card/Coins/Value", true},
        {"game_end_total_time", ObjectOf(gui->game_end_total_time), "LevelSuccessPanel/Card/Time/Value", true},
        {"game_end_enemies_killed", ObjectOf(gui->game_end_enemies_killed), "LevelSuccessPanel/Card/Kills/Value", true},
        {"doubled_panel", ObjectOf(gui->doubled_panel), "LevelSuccessPanel/DoubledPanel", false},
        {"double_coins_text", ObjectOf(gui->double_coins_text), "LevelSuccessPanel/DoubledPanel/Card/Amount", true},
        {"share_us_panel", ObjectOf(gui->share_us_panel), "LevelSuccessPanel/ShareUsPanel", false},
        {"share_added_coins", ObjectOf(gui->share_added_coins), "LevelSuccessPanel/ShareAddedCoins", false},
        {"rate_us_check_panel", ObjectOf(gui->rate_us_check_panel), "LevelSuccessPanel/RateUsCheckPanel", false},
        {"rate_us_panel", ObjectOf(gui->rate_us_panel), "LevelSuccessPanel/RateUsPanel", false},
        {"rank_number", ObjectOf(gui->rank_number), "LevelSuccessPanel/Card/Rank/Value", true},
        {"rank_reward_show_panel", ObjectOf(gui->rank_reward_show_panel), "LevelSuccessPanel/RankRewardShowPanel", false},
        {"loading_panel", ObjectOf(gui->loading_panel), "LoadingPanel", false},
        {"GameManager.fade_image", ObjectOf(manager->fade_image), "Fade", true},
        {"the scene's tap-to-play button", FindChildPath(hud, "LevelStartPanel/TapToPlay"), "LevelStartPanel/TapToPlay", true},
        {"the scene's cannot-win hint", FindChildPath(hud, "LevelStartPanel/CanNotWinText"), "LevelStartPanel/CanNotWinText", false},
        {"health_bar tag", GameObject::FindWithTag("health_bar"), "InGamePanel/TopBar/PlayerCard/HealthFrame/Health", true},
        {"store_item_controller tag", GameObject::FindWithTag("store_item_controller"), "StoreItemController", true},
        {"the level clock", ObjectOf(hud.GetComponentInChildren<time_controller>(true)), "LevelClock", true},
    };
    for (const Case& c : cases) {
        // Stops the test on a missing object, since the next lines read through the pointer.
        ASSERT_NE(c.object, nullptr) << c.field;
        EXPECT_EQ(PathBelow(c.object, hud), c.path) << c.field;
        // Looks at the object's own flag and ignores its parents: the coins value is expected
        // active although LevelSuccessPanel above it is not.
        EXPECT_EQ(c.object->activeSelf(), c.active) << c.field;
    }
    // The rows name three of these entries; the fourth is covered by the count alone.
    EXPECT_EQ(gui->UI_Buttons_Game.size(), 4u);

    // Cool-downs start ready and the fade starts clear: none of them may cover the screen.
    EXPECT_EQ(gui->Hurricane_Refresh_Content->fillAmount(), 0.0f);
    EXPECT_EQ(gui->Sword_Refresh_Content->fillAmount(), 0.0f);
    // The Fade object stays active, as its row above expects, so it is the image on it that must
    // be off, and it must not catch touches meant for the controls beneath.
    EXPECT_FALSE(manager->fade_image->fadeImage->enabled());
    EXPECT_FALSE(manager->fade_image->fadeImage->raycastTarget);

    const auto* loading = gui->loading_panel->GetComponent<loading_text>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->percentage_loaded && loading->loading_bar && loading->loading_bar_bg);
    const auto* portrait = hud.GetComponentInChildren<Ingame_Player_Image_Name>(true);
    ASSERT_NE(portrait, nullptr);
    // The size is tested before entry 1 is read. Entry 1 matters because the portrait shows
    // nothing for any fighter while it is missing.
    EXPECT_TRUE(portrait->Players_Images.size() > 1 && portrait->Players_Images[1] && portrait->Player_Name_Text)
        << "an incomplete portrait set-up leaves the HUD portrait blank";

    // Every button but the two the level scene binds to its starter calls a method its target has.
    for (const engine::Button* button : hud.GetComponentsInChildren<engine::Button>(true)) {
        const std::string path = PathBelow(&button->gameObject(), hud);
        if (path == "LevelStartPanel/TapToPlay" || path == "LevelStartPanel/Upgrade") {
            // These two must arrive unbound, and they are skipped below because the checks there
            // demand at least one call.
            EXPECT_TRUE(button->onClick.calls.empty()) << path;
            continue;
        }
        EXPECT_FALSE(button->onClick.calls.empty()) << path << " does nothing";
        // A button may hold several calls, and one bad call among them is enough to fail.
        for (const engine::PersistentCall& call : button->onClick.calls) {
            // Has to stop the test, because the target is dereferenced right after.
            ASSERT_NE(call.target.get(), nullptr) << path;
            bool wantsArgument = false;
            EXPECT_TRUE(TakesCall(*call.target, call, wantsArgument)) << path << ": no " << call.method << " on " << call.target->name;
            // Checked both ways: a method that takes an argument needs one stored with the call,
            // and a method without one must have none stored, which the variant holds as
            // monostate.
            EXPECT_EQ(wantsArgument, !std::holds_alternative<std::monostate>(call.argument)) << path << ": " << call.method;
        }
    }
}

}  // namespace
