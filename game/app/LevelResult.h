#pragma once
// Watches a level for its result panel and words the result as one line, for headless
// runs that report how a level ended:
//   RESULT: won, time 01:23, kills 9, coins 25, level 1, health 31
// or, in a mode the level scene cannot play yet, once its notice has sent the game home:
//   RESULT: not playable yet, mode 2
#include <optional>
#include <string>

#include "engine/core/Ref.h"

class IngameGui;
class UnplayableModePanel;

class LevelResult {
public:
    // The line once the win or fail panel is up (or the notice has gone home); nothing before.
    std::optional<std::string> Shown();
    // The line on the first frame it shows, then nothing until a later level shows its own.
    std::optional<std::string> Fresh();
    // The level has a HUD that will show a result.
    bool HasHud();

private:
    IngameGui* Hud();
    engine::Ref<IngameGui> hud_;
    engine::Ref<UnplayableModePanel> notice_;
    bool showing_ = false;
};
