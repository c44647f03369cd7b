/*
 * Checks how the HUD portrait picks a picture and a name for the fighter number stored in the
 * preferences. Each row stores a number, wakes a new portrait object with its own lists and reads
 * back which sprite and text are shown. Both start as "unchanged", so a portrait that declines to
 * act can be told from one that showed something.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "game/app/Registration.h"
#include "game/match/Ingame_Player_Image_Name.h"

using engine::UiSprite;

namespace {

std::shared_ptr<UiSprite> Sprite(const std::string& name) {
    auto sprite = std::make_shared<UiSprite>();
    sprite->name = name;
    return sprite;
}

class FighterPortrait : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        engine::PlayerPrefs::Use(nullptr);
    }

    struct Setup {
        std::vector<std::shared_ptr<UiSprite>> images;
        std::vector<std::string> names;
        // On by default, so only the row without a label has to mention it.
        bool label = true;
    };
    // The portrait object woken with this set-up; returns the shown sprite's and label's names.
    std::pair<std::string, std::string> Wake(const Setup& setup) {
        engine::GameObject& go = world.CreateGameObject("Portrait");
        // Switched off while it is put together; otherwise the portrait could wake with empty
        // lists and no label. Switching it on below does the work at once, as the result is read
        // without a step.
        go.SetActive(false);
        engine::Image& image = go.AddComponent<engine::Image>();
        image.sprite = Sprite("unchanged");
        engine::Text& label = world.CreateGameObject("Name").AddComponent<engine::Text>();
        label.text = "unchanged";
        auto& portrait = go.AddComponent<Ingame_Player_Image_Name>();
        portrait.Players_Images = setup.images;
        portrait.Players_Names = setup.names;
        // The label object exists either way, so its text can be reported even when the portrait
        // was never given it.
        if (setup.label) portrait.Player_Name_Text = &label;
        go.SetActive(true);
        return {image.sprite->name, label.text};
    }

    engine::World world;
};

TEST_F(FighterPortrait, ShowsTheSelectedFightersPictureAndNameOnlyWhenSetUpCompletely) {
    // Entry 0 is a placeholder: fighters count from 1 and index the lists directly, so fighter 2
    // gets "two" and "Rex".
    const std::vector<std::shared_ptr<UiSprite>> images = {nullptr, Sprite("one"), Sprite("two")};
    const std::vector<std::string> names = {"", "Max", "Rex"};
    struct Case {
        const char* what;
        int fighter;
        Setup setup;
        std::pair<std::string, std::string> shown;
    };
    const std::pair<std::string, std::string> unchanged{"unchanged", "unchanged"};
    // It is all or nothing. In the third and fourth rows fighter 2's own entries at index 2 are
    // present and only entry 1 is missing, yet neither the picture nor the name may change.
    // Fighter 5 lies beyond lists of three entries and must leave both alone too.
    const Case cases[] = {
        {"complete", 2, {images, names}, {"two", "Rex"}},
        {"first fighter", 1, {images, names}, {"one", "Max"}},
        {"no second picture", 2, {{nullptr, nullptr, Sprite("two")}, names}, unchanged},
        {"empty second name", 2, {images, {"", "", "Rex"}}, unchanged},
        {"no label", 2, {images, names, false}, unchanged},
        {"fighter past the lists", 5, {images, names}, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before Wake, because the portrait reads the number while waking.
        engine::PlayerPrefs::SetInt("character_sel_1", c.fighter);
        EXPECT_EQ(Wake(c.setup), c.shown);
    }
}

}  // namespace
