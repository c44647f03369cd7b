/*
 * Compares the selected mode and level with a list and, on a match, swaps the start-up object for
 * the cutscene when the scene wakes.
 */
#include "game/opponents/IntroLevels.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(IntroLevels)
void IntroLevels::Describe(engine::Schema<IntroLevels>& s) {
    s.field("levels", &IntroLevels::levels)
        .field("intro", &IntroLevels::intro)
        .field("starter", &IntroLevels::starter)
        .field("hideDuringIntro", &IntroLevels::hideDuringIntro);
}

bool IntroLevels::Listed() const {
    const game_data& selection = *game_data::Instance();
    // Both numbers must match one pair: mode 2, level 5 is found only as (2, 5).
    const glm::vec2 current(static_cast<float>(selection.ModeNo), static_cast<float>(selection.level_no));
    return std::find(levels.begin(), levels.end(), current) != levels.end();
}

void IntroLevels::Awake() {
    // Without an intro object the start-up is left alone, so a listed level still begins.
    if (!Listed() || !intro) return;
    if (starter) starter->SetActive(false);
    for (const auto& object : hideDuringIntro) {
        if (object) object->SetActive(false);
    }
    // The intro runs on physics; a previous level may have left time frozen.
    engine::Time::SetTimeScale(1.0f);
    intro->SetActive(true);
}
