// The shipped menu and level with their text manager: broken language files leave the
// scene's own text with one log line per file; the manager of a later scene gives way to
// the first; and in every language every translated label fits its box in glyphs the fonts
// have.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/localisation/LabelText.h"
#include "game/localisation/Langauge_Changer_UI_Text.h"
#include "game/localisation/Language_Changer.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/localisation/WordTable.h"
#include "game/match/LevelNumberLabel.h"
#include "game/progression/rate_us_check.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Each test loads a shipped scene into its own world with Load, which saves the language number
// before the scene starts and then steps three frames, and afterwards reads the text straight from
// the live components. The language manager is reached through its static Instance, so a test
// fetches it after loading and then drives it by swapping a file, asking for a refresh or calling
// its text getters. The log and the preferences belong to the process and outlive the world, so
// the build flag is put back after each test and a count of log lines starts from a cleared log.
class ShippedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // The player's build: what a file lacks shows as the scene's text.
        engine::Log::SetDevelopmentBuild(false);
    }
    void TearDown() override { engine::Log::SetDevelopmentBuild(development); }

    // The number goes into the preferences before the load, so that whatever reads it while the
    // scene starts already finds the new language.
    void Load(const char* scene, int language) {
        PlayerPrefs::SetInt("language_selected", language);
        world.scenes().LoadSceneNow(scene);
        Step(3);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
    // The shown text-file label whose lookup key is key.
    engine::Text* FileLabel(const std::string& key) const {
        // The search goes by the key and not by the text on show, so the same label is found
        // before and after a refresh changes its text.
        for (auto* label : world.FindObjectsOfType<Langauge_Changer_UI_Text>()) {
            if (label->temp == key) return label->GetComponent<engine::Text>();
        }
        return nullptr;
    }
    // Counts over everything logged since the last Clear, wherever the marker stands in a line.
    static int LangLines() {
        const auto& lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const std::string& l) { return l.find("LANG:") != std::string::npos; }));
    }
    // Climbs to the root and joins the names on the way back, giving "root/child/label", so a
    // failure message points to one label even where names repeat under different parents.
    static std::string Path(const GameObject& o) {
        const engine::Transform* parent = o.transform().parent();
        return parent ? Path(parent->gameObject()) + "/" + o.name : o.name;
    }

    // Initialised when the fixture is constructed, before SetUp turns the flag off, so it holds
    // the value TearDown has to restore.
    const bool development = engine::Log::IsDevelopmentBuild();
    engine::World world;
};

// One replacement language file with what a single refresh must make of it; logLines is an exact
// count, so a second line about the same file fails too.
struct BadFile {
    const char* name;
    std::string xml;
    const char* shown;  // on the "STREET FIGHT" mode card
    int logLines;
};

TEST_F(ShippedTexts, BrokenLanguageFilesShowTheScenesTextAndSayWhyOnce) {
    // A valid start for language 1, the slot the loop replaces. Cases about the root element or
    // its ID write their own start instead.
    const std::string open = R"(<?xml version="1.0"?><Language ID="1" LANG="Test">)";
    // The place of the fault decides the result: entries read before it still count, so "Rua"
    // shows when its key comes first and the scene's text stays when the fault comes first. A key
    // that is merely absent from a well-formed file logs nothing in the player's build, whereas an
    // empty text for it does.
    const std::vector<BadFile> cases = {
        {"Good", open + R"(<Text key="STREET FIGHT">Rua</Text></Language>)", "Rua", 0},
        {"BrokenAfterTheKey", open + R"(<Text key="STREET FIGHT">Rua</Text><Text key="B">b</Language>)", "Rua", 1},
        {"BrokenBeforeTheKey", open + R"(<Text key="A">a</Tex><Text key="STREET FIGHT">Rua</Text></Language>)",
         "STREET FIGHT", 1},
        {"WrongId", R"(<Language ID="2" LANG="Test"><Text key="STREET FIGHT">Rua</Text></Language>)", "STREET FIGHT", 1},
        {"NoId", R"(<Language LANG="Test"><Text key="STREET FIGHT">Rua</Text></Language>)", "STREET FIGHT", 1},
        {"IdNotANumber", R"(<Language ID="1x"><Text key="STREET FIGHT">Rua</Text></Language>)", "STREET FIGHT", 1},
        {"OtherRoot", R"(<Words ID="1"><Text key="STREET FIGHT">Rua</Text></Words>)", "STREET FIGHT", 1},
        {"RepeatedKeyStopsTheFile", open + R"(<Text key="A">a</Text><Text key="A">b</Text><Text key="STREET FIGHT">Rua</Text></Language>)",
         "STREET FIGHT", 1},
        {"RepeatedKeyKeepsTheFirst", open + R"(<Text key="STREET FIGHT">Rua</Text><Text key="STREET FIGHT">Calle</Text></Language>)",
         "Rua", 1},
        {"KeyMissing", open + R"(<Text key="ARENA">Arena</Text></Language>)", "STREET FIGHT", 0},
        {"EmptyText", open + R"(<Text key="STREET FIGHT"></Text></Language>)", "STREET FIGHT", 1},
        {"HundredKilobyteText", open + R"(<Text key="STREET FIGHT">)" + std::string(100 * 1024, 'x') + "</Text></Language>",
         "STREET FIGHT", 1},
        {"InvalidUtf8", open + "<Text key=\"STREET FIGHT\">R\xC3\x28\xFF</Text></Language>", "STREET FIGHT", 1},
        {"EmptyFile", "", "STREET FIGHT", 1},
    };
    Load("main_menu", 1);
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const BadFile& c : cases) {
        auto file = std::make_shared<LanguageFile>();
        file->key = "lang/test";
        file->text = c.xml;
        // Slot 1 is the language Load saved above, so the refresh below reads this case's file.
        manager->languageFiles[1] = file;
        // Cleared after the swap and just before the refresh, so lines from the scene's start or
        // the previous case stay out of the count.
        engine::Log::Clear();
        manager->language_has_been_changed();
        ASSERT_NE(FileLabel("STREET FIGHT"), nullptr);
        EXPECT_EQ(FileLabel("STREET FIGHT")->text, c.shown) << c.name;
        EXPECT_EQ(LangLines(), c.logLines) << c.name;
    }
    // While testing, a gap in a file shows up as such.
    engine::Log::SetDevelopmentBuild(true);
    // Slot 1 still holds the empty file of the last case, so the key has no text; only the build
    // flag differs from that case, and it turns the fallback into "Undefined".
    manager->language_has_been_changed();
    EXPECT_EQ(FileLabel("STREET FIGHT")->text, "Undefined");
}

TEST_F(ShippedTexts, TheFirstTextManagerServesTheLevelAndTheLevelsOwnGivesWay) {
    Load("main_menu", 4);
    // Kept across the next load, so that the comparison below shows the very same object is still
    // in charge.
    Language_Changer_Manager* first = Language_Changer_Manager::Instance();
    ASSERT_NE(first, nullptr);
    world.scenes().LoadSceneNow("1");
    Step(3);
    EXPECT_EQ(Language_Changer_Manager::Instance(), first);
    // By now the level's own manager must be gone from the world; one left beside the first would
    // make this 2.
    EXPECT_EQ(world.FindObjectsOfType<Language_Changer_Manager>().size(), 1u);
    ASSERT_NE(FileLabel("TAP TO PLAY"), nullptr);
    // The label belongs to the level but the language was chosen in the menu, so the Russian text
    // shows that the surviving manager also serves labels loaded after it.
    EXPECT_EQ(FileLabel("TAP TO PLAY")->text, "Нажмите, чтобы играть");
}

// Every label that can be translated, shown or not, in each language: the text goes on the
// label as the label would put it there, and the layout must fit the label's box with no
// glyph missing from the fonts.
TEST_F(ShippedTexts, EveryTranslatedLabelFitsItsBoxInEveryLanguage) {
    for (const char* scene : {"main_menu", "1"}) {
        for (int language = 1; language <= localisation::kLanguageCount; ++language) {
            Load(scene, language);
            Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
            ASSERT_NE(manager, nullptr);
            // The first manager outlives later loads in this world, so it has to be told about the
            // language just saved before GetText can answer in it.
            manager->language_has_been_changed();
            WordTable& table = *WordTable::ForLanguage(language);
            // Labels below are written straight from Texts, so the table is filled before the
            // walk.
            table.save_words(kWordCount);
            int checked = 0;
            for (const auto& object : world.objects()) {
                engine::Text* label = object->GetComponent<engine::Text>();
                if (!label || object->isDestroyed()) continue;
                // The component on the object decides where its text comes from: a word number, a
                // file key or the level title's format. An object with none of these is skipped
                // and not counted.
                if (auto* word = object->GetComponent<Language_Changer>()) {
                    label->text = localisation::ForDisplay(table.Texts[static_cast<size_t>(word->word_text_is)], language);
                } else if (auto* file = object->GetComponent<Langauge_Changer_UI_Text>()) {
                    // With save_orignal_word set the key is kept in temp; otherwise the label's
                    // current text is itself the key.
                    label->text = manager->GetText(file->save_orignal_word ? file->temp : label->text);
                } else if (auto* title = object->GetComponent<LevelNumberLabel>()) {
                    // A two-digit number, so the title is measured with more digits than level 1
                    // would need.
                    label->text = Language_Changer_Manager::Format(title->format, "24");
                } else {
                    continue;
                }
                engine::TextLayoutResult out;
                // Layout is called directly, so labels on hidden panels are measured without being
                // shown or stepping a frame.
                label->Layout(out);
                EXPECT_TRUE(out.fits) << scene << " " << language << " " << Path(*object) << ": '" << label->text << "'";
                EXPECT_EQ(out.missingGlyphs, 0) << scene << " " << language << " " << Path(*object);
                ++checked;
            }
            // The rate button sets its own label in code, to either text by the rate answer.
            for (rate_us_check* button : world.FindObjectsOfType<rate_us_check>()) {
                for (int answer : {1, 0}) {
                    PlayerPrefs::SetInt("yes_no_rate_us", answer);
                    button->Do_Rate_Us_Things();
                    engine::Text* label = button->text.get();
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(label->text, manager->GetText(answer ? "RATE US" : "MORE GAMES"));
                    engine::TextLayoutResult out;
                    label->Layout(out);
                    EXPECT_TRUE(out.fits) << scene << " " << language << " rate button: '" << label->text << "'";
                    EXPECT_EQ(out.missingGlyphs, 0) << scene << " " << language << " rate button";
                }
            }
            // Keeps the test from passing on a scene where the walk found hardly any labels to
            // measure.
            EXPECT_GT(checked, 20) << scene;
        }
    }
}

}  // namespace
