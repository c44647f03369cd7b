#pragma once
// The menu half of `--autoplay`: from the boot screen it answers the consent question,
// waits out the loading bar, picks the language on a first run, the mode, the stored
// fighter and the level, and after each result presses Next (a win) or Restart (a loss)
// until its levels are played. Like the fighting half it taps what a finger could reach,
// after a short look at each screen, so it goes through the menu as a player would.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

struct MenuChoice {
    int mode = 1;
    int level = 0;   // 0: the newest unlocked level of the mode
    int levels = 1;  // levels to play in this run
};

class AutoplayMenu {
public:
    explicit AutoplayMenu(MenuChoice choice);

    // One frame; true while a menu or result screen has the bot's attention (no fighting).
    bool Step(engine::World& world, double now);
    // A result was shown: won or lost. The next screen decides what the bot presses.
    void LevelEnded(bool won);
    bool finished() const { return played_ >= choice_.levels; }

    // The button whose click runs the method (with this int argument, if given): one a finger
    // could tap, or with reachable false any active and interactable one, covered or not.
    engine::Button* Find(engine::World& world, std::string_view method, std::optional<int> arg = std::nullopt,
                         bool reachable = true);

private:
    // Find among the buttons listed last: a frame's looks share one search of the scene.
    engine::Button* Pick(std::string_view method, std::optional<int> arg = std::nullopt, bool reachable = true) const;
    // Next or Restart on the result screen; pressed directly when something covers it for long.
    void LeaveResult(engine::World& world, double now);
    bool PressAfterLook(engine::World& world, engine::Button* button, double now);
    int WantedLevel();

    MenuChoice choice_;
    int played_ = 0;
    int nextLevel_ = 0;
    std::optional<bool> lastWon_;
    engine::Ref<engine::GameObject> resultHud_;  // the ended level's HUD; gone once the next scene is in
    double coveredSince_ = -1.0;
    double lookingSince_ = -1.0;
    const engine::Button* lookingAt_ = nullptr;
    std::vector<engine::Button*> buttons_;  // kept between frames so a search allocates nothing
};
