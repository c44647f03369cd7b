/*
 * Tests the run-scene command and the input scripts that drive it. Most tests start the real
 * executable on a scene file and then read either the JSON state it dumps on standard output or
 * the message it prints on standard error. Content with a mistake in it must stop the run with
 * status 2 and name the place of the mistake. The script format is tested by itself in the
 * process, by parsing events and delivering them up to a given time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "game/app/InputScript.h"
#include "tests/support/GameProcess.h"

namespace {

// Runs the real executable, as a maintainer would, and returns its status and stdout
// (or, with the redirect " 2>&1 >/dev/null", its error output).
std::pair<int, std::string> RunGameBinary(const std::string& args, const char* redirect = " 2>/dev/null") {
    // The shell handles redirects from left to right, so " 2>&1 >/dev/null" first points the
    // errors at the captured output and then throws away the normal output. In the other order
    // both would be lost.
    return RunCommand(std::string(ALLEYBRAWL_EXE) + " " + args + redirect);
}

std::string Temp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary and closes at the end of this statement, so the text is written
    // out before the path is handed to a command.
    std::ofstream(path) << text;
    return path.string();
}

TEST(SceneRunner, DumpsTimeSceneLogPrefsAndObjects) {
    // One whole number, one fraction and one text, so that preferences of different types go
    // through the loader.
    const std::string prefs = Temp("prefs.json", R"({"total_coins": 25, "music_value": 0.5, "Music": "no"})");
    const std::string script = Temp("script.json", R"([{"t": 0.5, "send": "Nothing", "to": "Nobody"}])");
    auto [status, out] = RunGameBinary("run-scene content/scenes/sandbox.json --frames 120 --fixed-dt 0.02 --dump --prefs " + prefs +
                             " --input " + script);
    ASSERT_EQ(status, 0);
    const auto doc = nlohmann::json::parse(out);
    // 120 frames of 0.02 s make 2.4 s of game time.
    EXPECT_NEAR(doc["time"].template get<double>(), 2.4, 1e-6);
    EXPECT_EQ(doc["scene"], "sandbox");
    EXPECT_EQ(doc["prefs"]["total_coins"], 25);
    EXPECT_EQ(doc["prefs"]["Music"], "no");
    EXPECT_EQ(doc["objects"][0]["name"], "Main Camera");
    EXPECT_EQ(doc["objects"][1]["components"]["game_data"]["level_no"], 3);
    EXPECT_EQ(doc["log"].size(), 1u);  // the message to a missing object is reported, not fatal
}

TEST(SceneRunner, BadFilesStopWithFileAndPath) {
    const std::string scene = Temp("bad-scene.json", R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})");
    EXPECT_EQ(RunGameBinary("run-scene " + scene).first, 2);
    EXPECT_EQ(RunGameBinary("run-scene /nonexistent/scene.json").first, 2);
    // Without a scene path the command has nothing to run; here any status but 0 will do.
    EXPECT_NE(RunGameBinary("run-scene").first, 0);
}

// The level scene over a copy of the shipped content with one value changed: each change
// stops the run as it loads, with the file, the JSON path and the reason.
TEST(SceneRunner, BrokenContentStopsTheLevelSceneAsItLoads) {
    namespace fs = std::filesystem;
    // The pointer names the value to replace. An empty one replaces the whole document, and a last
    // part of "-" appends to a list.
    struct Break {
        std::string file;
        std::string pointer;
        nlohmann::json value;
        std::string message;
    };
    // The message can name another place than the pointer does. The thug prefab's new child is
    // appended through "/children/-" and reported as /children/2, its index after the two children
    // already there. The clock's circle is reported at /shapes/0/center, the field it lacks.
    const Break breaks[] = {
        {"ui/clock.json", "/shapes/0", {{"type", "circle"}, {"radius", 10}, {"fill", "#ffffff"}}, "ui/clock.json: /shapes/0/center: missing"},
        {"prefabs/enemy_thug.json", "/children/-", {{"prefab", "$enemy_thug"}}, "prefabs/enemy_thug.json: /children/2/prefab: prefab 'enemy_thug' includes itself"},
        {"prefabs/boss_butcher.json", "/components/3/fields/AttackList/1/CollSize", 0,
         "prefabs/boss_butcher.json: /components/3/fields/AttackList/1/CollSize: expected a number above 0, got 0"},
        {"resources/GameSettings.json", "/components/0/fields/timeScale", -1e9, "resources/GameSettings.json: /components/0/fields/timeScale: expected a number above 0"},
        {"config/layers.json", "", nlohmann::json::array({"Default"}), "config/layers.json: /: expected {"},
    };
    const fs::path content = fs::temp_directory_path() / ("alley-broken-" + std::to_string(::getpid()));
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.file);
        // Each case starts from a fresh copy; otherwise the mistake of the case before would still
        // be there and could stop the run first.
        fs::remove_all(content);
        fs::copy(ALLEY_CONTENT_DIR, content, fs::copy_options::recursive);
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(content / b.file));
        doc[nlohmann::json::json_pointer(b.pointer)] = b.value;
        std::ofstream(content / b.file) << doc.dump(1);
        // Both the scene path and --content-dir point into the copy, so the prefabs, settings and
        // layers are read from there as well. A single frame is enough, since the run should stop
        // while loading.
        const auto [status, errors] = RunGameBinary("run-scene " + (content / "scenes/1.json").string() + " --frames 1 --content-dir " +
                                                        content.string(), " 2>&1 >/dev/null");
        EXPECT_EQ(status, 2) << errors;
        EXPECT_NE(errors.find(b.message), std::string::npos) << errors;
    }
    fs::remove_all(content);
}

TEST(InputScriptFormat, ParsesEveryEventKindInTimeOrder) {
    const auto events = nlohmann::json::parse(R"([
        {"t": 1.0, "action": "Punch", "state": "PRESS"},
        {"t": 0.5, "stick": [1, 0]},
        {"t": 0.5, "key": "Space", "down": true},
        {"t": 2.0, "tap": [960, 540]},
        {"t": 3.0, "send": "Add", "to": "Hero", "arg": 2}
    ])");
    InputScript s = InputScript::Parse(events, "script.json");
    std::vector<ScriptEvent::Kind> kinds;
    s.Deliver(1.0, [&](const ScriptEvent& e) { kinds.push_back(e.kind); });
    // The events are sorted by time, and those at the same time keep their order in the file: the
    // stick and the key, both at 0.5, come before the punch, which is listed first. The punch at
    // exactly 1.0 is included in Deliver(1.0).
    EXPECT_EQ(kinds, (std::vector{ScriptEvent::Kind::Stick, ScriptEvent::Kind::Key, ScriptEvent::Kind::Action}));
    s.Deliver(10.0, [&](const ScriptEvent& e) { kinds.push_back(e.kind); });
    EXPECT_TRUE(s.finished());
    // std::get throws if the argument was stored as another type, so this also checks that 2 stays
    // a whole number.
    EXPECT_EQ(std::get<int>(s.events().back().arg), 2);

    // The texts are all valid JSON, so the error must come from the script parser. Among them are
    // an object in place of the list, a missing time, a negative time, a state given as a number,
    // and 1e39, which is beyond the largest float of about 3.4e38.
    for (const char* bad : {R"({"t": 0})", R"([{"action": "Punch", "state": "PRESS"}])", R"([{"t": 0, "action": "Punch", "state": "HOLD"}])",
                            R"([{"t": 0, "stick": [1]}])", R"([{"t": 0, "wiggle": true}])", R"([{"t": -1, "tap": [0, 0]}])",
                            R"([{"t": 0, "action": "Punch", "state": 4}])", R"([{"t": 0, "stick": [1e39, 0]}])"}) {
        EXPECT_THROW(InputScript::Parse(nlohmann::json::parse(bad), "script.json"), engine::ContentError) << bad;
    }
}

}  // namespace

namespace {

// The scripted street demo: the stick and the jump reach the fighter through the same
// devices a player uses, so 0.9 s in it is walking left in the air.
TEST(SceneRunner, StreetJumpScriptPutsTheFighterInTheAir) {
    // 54 frames of 0.0166667 s make the 0.9 s after which the fighter should be in the air.
    auto [status, out] = RunGameBinary(
        "run-scene content/scenes/street.json --frames 54 --fixed-dt 0.0166667 --dump --input content/demo/street_jump.json");
    ASSERT_EQ(status, 0);
    const auto doc = nlohmann::json::parse(out);
    bool found = false;
    for (const auto& o : doc["objects"]) {
        if (o["tag"] != "Player") continue;
        found = true;
        EXPECT_GT(o["position"][1].get<float>(), 1.0f) << "in the air";
        EXPECT_LT(o["position"][0].get<float>(), -0.5f) << "walked towards -x first";
    }
    // Without this, a dump that held no player would pass, because the checks in the loop would
    // never run.
    EXPECT_TRUE(found);
}

}  // namespace
