// The nine languages on the shipped menu and level HUD, seen as a player would through the
// scene runner's dump: a language chosen on the languages panel (or saved before the level)
// puts its own text on word-key labels, text-file labels and labels code fills; Arabic
// arrives shaped and in visual order; a saved number that names no language keeps the
// scene's text; the country rule hides the languages button and the first-run panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/ArabicShaper.h"
#include "engine/text/Utf8.h"
#include "tests/support/GameProcess.h"

namespace {

using nlohmann::json;

std::string Temp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-lang-" + name);
    std::ofstream(path) << text;
    return path.string();
}

json RunScene(const std::string& scene, const std::string& prefs, const std::string& script = "") {
    std::string args = " run-scene content/scenes/" + scene + " --frames 90 --fixed-dt 0.0166667 --dump --prefs " +
                       Temp(scene + ".prefs.json", prefs);
    if (!script.empty()) args += " --input " + Temp(scene + ".input.json", script);
    const auto [status, out] = RunCommand(std::string(ALLEYBRAWL_EXE) + args + " 2>/dev/null");
    EXPECT_EQ(status, 0) << args;
    return json::parse(out, nullptr, false);
}

// The first shown object whose component `type` has field == value (hidden labels keep the
// text they last showed until they are enabled again).
const json* Labelled(const json& dump, const char* type, const char* field, const std::string& value) {
    for (const json& o : dump["objects"]) {
        const json& c = o["components"];
        if (o["active"] == true && c.contains(type) && c[type][field] == value) return &o;
    }
    return nullptr;
}

std::string WordLabel(const json& dump, const std::string& key) {
    const json* o = Labelled(dump, "Language_Changer", "word_text_is", key);
    return o ? (*o)["components"]["Text"]["text"].get<std::string>() : "<no label>";
}

std::string FileLabel(const json& dump, const std::string& key) {
    const json* o = Labelled(dump, "Langauge_Changer_UI_Text", "temp", key);
    return o ? (*o)["components"]["Text"]["text"].get<std::string>() : "<no label>";
}

const json* Named(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"]) {
        if (o["name"] == name) return &o;
    }
    return nullptr;
}

int LogLines(const json& dump, const std::string& start) {
    int n = 0;
    for (const json& line : dump["log"]) n += line.get<std::string>().find(start) != std::string::npos;
    return n;
}

struct LanguageCase {
    int number;
    const char* name;
    // Word key Store, the mode card "STREET FIGHT", the level's "TAP TO PLAY" and its title.
    const char* store;
    const char* streetFight;
    const char* tapToPlay;
    const char* levelTitle;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

std::string Shown(int number, const char* text) {
    return number == 5 ? engine::ArabicShaper::Shape(text) : std::string(text);
}

class EveryLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(EveryLanguage, ChosenOnThePanelItsTextsReachTheMenuAndTheLevel) {
    const LanguageCase& c = GetParam();
    // A first run: the languages panel is up; the player taps a language.
    const json menu = RunScene("main_menu.json", "{}",
                               R"([{"t": 0.5, "send": "language_selection_panel", "to": "MainMenuCanvas", "arg": )" +
                                   std::to_string(c.number) + "}]");
    ASSERT_TRUE(menu.is_object());
    EXPECT_EQ(menu["prefs"]["language_selected"], c.number);
    EXPECT_EQ(WordLabel(menu, "Store"), Shown(c.number, c.store));
    EXPECT_EQ(FileLabel(menu, "STREET FIGHT"), Shown(c.number, c.streetFight));
    EXPECT_EQ(LogLines(menu, "LANG:"), 0);

    const json level = RunScene("1.json", R"({"language_selected": )" + std::to_string(c.number) + "}");
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(FileLabel(level, "TAP TO PLAY"), Shown(c.number, c.tapToPlay));
    const json* title = Labelled(level, "LevelNumberLabel", "format", "LEVEL {0}");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["components"]["Text"]["text"], Shown(c.number, c.levelTitle));
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, EveryLanguage,
    ::testing::Values(LanguageCase{1, "English", "STORE", "STREET FIGHT", "TAP TO PLAY", "LEVEL 1"},
                      LanguageCase{2, "Chinese", "商店", "街头格斗", "点击开始", "第 1 关"},
                      LanguageCase{3, "Turkish", "Mağaza", "Sokak dövüşü", "Oynamak için dokun", "Seviye 1"},
                      LanguageCase{4, "Russian", "Магазин", "Уличный бой", "Нажмите, чтобы играть", "Уровень 1"},
                      LanguageCase{5, "Arabic", "المتجر", "قتال الشوارع", "انقر للعب", "المستوى 1"},
                      LanguageCase{6, "Spanish", "Tienda", "Pelea callejera", "Toca para jugar", "Nivel 1"},
                      LanguageCase{7, "Vietnamese", "Cửa hàng", "Đánh đường phố", "Chạm để chơi", "Cấp độ 1"},
                      LanguageCase{8, "Indonesian", "Toko", "Duel jalanan", "Ketuk untuk main", "Level 1"},
                      LanguageCase{9, "Japanese", "ショップ", "ストリートファイト", "タップでプレイ", "レベル 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Display form, not typing order: joined presentation forms, the last-typed letter drawn
// first, no harakat, Eastern Arabic digits.
TEST(ArabicLabels, AreShapedAndInVisualOrderOnEveryPath) {
    const json menu = RunScene("main_menu.json", R"({"language_selected": 5})");
    const json level = RunScene("1.json", R"({"language_selected": 5})");
    const std::u32string store = engine::Utf8::Decode(WordLabel(menu, "Store"));  // المتجر
    ASSERT_FALSE(store.empty());
    EXPECT_EQ(store.front(), U'\uFEAE') << "final reh, the last letter typed, comes first";
    EXPECT_EQ(store.back(), U'\uFE8D') << "isolated alef, the first letter typed, comes last";
    const std::u32string title = engine::Utf8::Decode(
        (*Labelled(level, "LevelNumberLabel", "format", "LEVEL {0}"))["components"]["Text"]["text"].get<std::string>());
    EXPECT_NE(title.find(U'\u0661'), std::u32string::npos) << "the level number in Eastern Arabic digits";
    EXPECT_EQ(title.find(U'1'), std::u32string::npos);
    for (const json* dump : {&menu, &level}) {
        for (const json& o : (*dump)["objects"]) {
            // A label that shapes its own text (the Arabic language button) keeps typing order.
            if (!o["components"].contains("Text") || o["components"]["Text"]["shapeArabic"] == true) continue;
            for (char32_t cp : engine::Utf8::Decode(o["components"]["Text"]["text"].get<std::string>())) {
                EXPECT_FALSE(cp >= 0x0621 && cp <= 0x064A) << o["name"] << ": a letter left in typing form";
                EXPECT_FALSE(engine::ArabicShaper::IsHaraka(cp)) << o["name"];
            }
        }
    }
}

// 0 is "no language chosen" (file 0, the scene's texts); 10 and -3 name no language: the
// scene's texts stay (a development build, like the one under test, marks the text-file
// labels "Undefined" instead), with one log line for the missing file, and nothing breaks.
TEST(SavedLanguageNumbers, ThatNameNoLanguageKeepTheScenesTexts) {
    const bool development = engine::Log::IsDevelopmentBuild();
    for (const int number : {0, 10, -3}) {
        const json menu = RunScene("main_menu.json", R"({"language_selected": )" + std::to_string(number) + "}");
        ASSERT_TRUE(menu.is_object()) << number;
        const bool gap = number != 0 && development;
        EXPECT_EQ(WordLabel(menu, "Store"), "STORE") << number;
        EXPECT_EQ(FileLabel(menu, "STREET FIGHT"), gap ? "Undefined" : "STREET FIGHT") << number;
        EXPECT_EQ(LogLines(menu, "LANG:"), number == 0 ? 0 : 1) << number;
        const json level = RunScene("1.json", R"({"language_selected": )" + std::to_string(number) + "}");
        EXPECT_EQ(FileLabel(level, "TAP TO PLAY"), gap ? "Undefined" : "TAP TO PLAY") << number;
    }
}

TEST(CountryRule, InPakistanTheLanguagesAreNeverOfferedElsewhereTheyComeFirst) {
    const json pakistan = RunScene("main_menu.json", R"({"which_country": "Pakistan"})");
    EXPECT_FALSE(pakistan["prefs"].contains("language_selected"));
    EXPECT_FALSE((*Named(pakistan, "LanguagesPanel"))["active"]);
    EXPECT_TRUE((*Named(pakistan, "MainMenuPanel"))["active"]);
    EXPECT_FALSE((*Named(pakistan, "Languages"))["active"]) << "the button that opens the panel is hidden";

    const json turkey = RunScene("main_menu.json", R"({"which_country": "Turkey"})");
    EXPECT_EQ(turkey["prefs"]["language_selected"], 1);
    EXPECT_TRUE((*Named(turkey, "LanguagesPanel"))["active"]);
    EXPECT_FALSE((*Named(turkey, "MainMenuPanel"))["active"]);

    const json chosen = RunScene("main_menu.json", R"({"which_country": "Turkey"})",
                                 R"([{"t": 0.5, "send": "language_selection_panel", "to": "MainMenuCanvas", "arg": 3}])");
    EXPECT_TRUE((*Named(chosen, "Languages"))["active"]);
    EXPECT_EQ(WordLabel(chosen, "languages"), "Diller");
}

}  // namespace
