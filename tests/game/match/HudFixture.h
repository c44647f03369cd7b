/*
 * Lets match tests drive a HUD frame by frame without loading the shipped prefab. SetUp resets
 * state that outlives a single test, MakeHud builds the object tree from JSON and runs its first
 * frame, and helpers that look objects up by name then read what is shown, written or received.
 * MakeHud has to come before those helpers, because a name that is not in the world ends the test.
 * Messages arrive at the probe through the method names it describes to the engine.
 */
#pragma once
// A small level HUD built in code: the object tagged "ingamegui" with IngameGui and the
// match record, its panels, labels and overlays as plain objects with engine Images and
// Texts, and a probe that records the messages the HUD sends out.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Share.h"
#include "engine/services/UrlOpener.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/progression/game_data.h"
#include "game/progression/links.h"
#include "game/progression/main_menu_1.h"

// Records each message it receives as "name" or "name(arg)".
class HudMessageProbe : public engine::Behaviour {
    ALLEY_COMPONENT(HudMessageProbe, Behaviour)

public:
    // Kept in order of arrival, so tests can check the sequence as well as the content.
    std::vector<std::string> received;
    void Click() { received.push_back("Click"); }
    void Start_Work() { received.push_back("Start_Work"); }
    void StartCurrent() { received.push_back("StartCurrent"); }
    void sprite_swap() { received.push_back("sprite_swap"); }
    void sprite_swap2() { received.push_back("sprite_swap2"); }
    // The argument becomes part of the entry: loading scene "1" is recorded as "start_loading(1)".
    void start_loading(const std::string& scene) { received.push_back("start_loading(" + scene + ")"); }
    void start_loading_loaded() { received.push_back("start_loading_loaded"); }
    void push_level_complete_data(int level) { received.push_back("push_level_complete_data(" + std::to_string(level) + ")"); }
};

// Both definitions are inline because this header can be included by more than one test source.
inline const engine::TypeInfo& HudMessageProbe::StaticType() { return engine::BuildType<HudMessageProbe>(); }
inline void HudMessageProbe::Describe(engine::Schema<HudMessageProbe>& s) {
    using P = HudMessageProbe;
    // The engine finds methods by these strings, so a new recording method needs an entry here
    // too, spelled as the sender spells it.
    s.method("Click", &P::Click)
        .method("Start_Work", &P::Start_Work)
        .method("StartCurrent", &P::StartCurrent)
        .method("sprite_swap", &P::sprite_swap)
        .method("sprite_swap2", &P::sprite_swap2)
        .method("start_loading", &P::start_loading)
        .method("start_loading_loaded", &P::start_loading_loaded)
        .method("push_level_complete_data", &P::push_level_complete_data);
}

namespace hudtest {

inline constexpr double kFrame = 1.0 / 60.0;

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        RegisterAllTypes();
        // The probe belongs to the tests, so its type is built here by hand; this has to happen
        // before JSON that names "HudMessageProbe" is loaded.
        HudMessageProbe::StaticType();
        // A fixed seed makes random choices come out the same on every run.
        engine::Random::Seed(11);
        // The recorded requests, the links and the menu flag are shared by the whole process and
        // survive the world. Clearing them at the start means a test does not depend on how the
        // one before it ended.
        engine::AdMediator::Instance().ClearRequests();
        engine::UrlOpener::ClearRecorded();
        engine::Share::ClearRecorded();
        links::ResetToConfigured();
        main_menu_1::coming_from_inner_scene = false;
    }

    engine::GameObject& Build(const std::string& json) {
        // The file name is only a label handed to the loader; the JSON comes from the string.
        return engine::SceneLoader::BuildObject(world, engine::Json::parse(json), "hud_test.json");
    }

    // The HUD for the selected level; extra IngameGui fields as JSON ("name": value, ...).
    IngameGui& MakeHud(int level = 1, const std::string& extraFields = "") {
        // Set before the build, so components that look at the level while waking see the right
        // one.
        game_data::Instance()->level_no = level;
        // "#pause" refers to the object with that id and "#clock/Text" to a component on it. Extra
        // fields are joined on after loading_panel with a comma added here, so pass them bare,
        // without braces or a leading comma. Only power_fx, success and loading carry a probe, so
        // Received works for those three. UI_Buttons_Game has just two entries here, hit and
        // defend.
        Build(R"({
          "name": "HUD", "tag": "ingamegui",
          "components": [
            {"type": "IngameGui", "fields": {
              "ingame_panel": "#ingame", "pause_panel": "#pause", "help_panel": "#help", "store_panel": "#store",
              "controls": "#controls", "UI_Buttons_Game": ["#hit", "#defend"], "Hit_Button": "#hit",
              "dEFEND_bTN": "#defend", "OtherCamera": "#other_cam", "vocals_sound": "#vocals",
              "Joy_Stick": "#stick", "Joy_stick": "#ring", "Joy_stick_handle": "#knob",
              "intant_power_go": "#power_fx", "time_remain_text": "#clock/Text",
              "Hurricane_Refresh_Content": "#hurricane/Image", "Sword_Refresh_Content": "#sword/Image",
              "BossHealthBar": "#boss_bar", "boss_image_bar_to_fill": "#boss_fill/Image",
              "level_success_panel": "#success", "level_fail_panel": "#fail",
              "game_end_total_coins": "#coins/Text", "game_end_total_time": "#time/Text",
              "game_end_enemies_killed": "#kills/Text", "doubled_panel": "#doubled",
              "double_coins_text": "#double_text/Text", "share_us_panel": "#share_us",
              "share_added_coins": "#share_added", "rate_us_check_panel": "#rate_check",
              "rate_us_panel": "#rate_us", "rank_number": "#rank/Text", "loading_panel": "#loading")" +
              (extraFields.empty() ? "" : ", " + extraFields) + R"(}},
            {"type": "GameManager"}],
          "children": [
            {"id": "ingame", "name": "ingame_panel", "children": [
              {"id": "controls", "name": "controls", "children": [
                {"id": "hit", "name": "hit"}, {"id": "defend", "name": "defend"}]},
              {"id": "clock", "name": "clock", "components": [{"type": "Text"}]},
              {"id": "hurricane", "name": "hurricane", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
              {"id": "sword", "name": "sword", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
              {"id": "boss_bar", "name": "boss_bar", "active": false, "children": [
                {"id": "boss_fill", "name": "boss_fill", "components": [{"type": "Image"}]}]},
              {"id": "stick", "name": "stick", "components": [{"type": "Joy_Stick_Handler"}], "children": [
                {"id": "ring", "name": "ring", "components": [{"type": "Image"}]},
                {"id": "knob", "name": "knob", "components": [{"type": "Image"}]}]}]},
            {"id": "pause", "name": "pause_panel", "active": false},
            {"id": "help", "name": "help_panel", "active": false},
            {"id": "store", "name": "store_panel", "active": false},
            {"id": "other_cam", "name": "other_cam", "active": false},
            {"id": "vocals", "name": "vocals"},
            {"id": "power_fx", "name": "power_fx", "components": [{"type": "HudMessageProbe"}]},
            {"id": "success", "name": "success", "active": false, "components": [{"type": "HudMessageProbe"}],
             "children": [
              {"id": "coins", "name": "coins", "components": [{"type": "Text"}]},
              {"id": "time", "name": "time", "components": [{"type": "Text"}]},
              {"id": "kills", "name": "kills", "components": [{"type": "Text"}]},
              {"id": "rank", "name": "rank", "components": [{"type": "Text"}]},
              {"id": "doubled", "name": "doubled", "active": false, "children": [
                {"id": "double_text", "name": "double_text", "components": [{"type": "Text"}]}]},
              {"id": "share_us", "name": "share_us"},
              {"id": "share_added", "name": "share_added", "active": false},
              {"id": "rate_check", "name": "rate_check", "active": false},
              {"id": "rate_us", "name": "rate_us", "active": false}]},
            {"id": "fail", "name": "fail", "active": false},
            {"id": "loading", "name": "loading", "active": false, "components": [{"type": "HudMessageProbe"}]}]
        })");
        IngameGui& gui = *Object("HUD").GetComponent<IngameGui>();
        // Runs one frame so that start-up work is done before the test touches the HUD.
        Frames(1);
        return gui;
    }

    // By name, active or not.
    engine::GameObject& Object(const char* name) {
        // Walks the world's whole object list, which also reaches closed panels. If a name occurs
        // twice the first one found wins, so extra objects need names of their own.
        for (const auto& o : world.objects()) {
            if (o->name == name) return *o;
        }
        ADD_FAILURE() << "no object named " << name;
        // There is no object to return a reference to, so after recording the failure the function
        // has to leave by throwing.
        throw std::runtime_error(name);
    }
    // Reads the object's own flag: share_us counts as shown even while the success panel around it
    // is closed.
    bool Shown(const char* name) { return Object(name).activeSelf(); }
    // The object must carry a Text, as clock or coins do; the result is not tested for null.
    // ImageOf and Received expect their component in the same way.
    std::string TextOf(const char* name) { return Object(name).GetComponent<engine::Text>()->text; }
    engine::Image& ImageOf(const char* name) { return *Object(name).GetComponent<engine::Image>(); }
    // Returned by reference, so a test can clear the list between two steps.
    std::vector<std::string>& Received(const char* name) { return Object(name).GetComponent<HudMessageProbe>()->received; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Rounds to the nearest whole frame: 1 second gives 60 and 0.02 gives 1.2, so 1. Without the
    // added half, a quotient a hair under 60 would be cut to 59.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::World world;
};

}  // namespace hudtest
