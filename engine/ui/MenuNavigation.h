#pragma once
// MenuNavigation: keyboard and gamepad play of a menu scene's buttons, on every canvas
// (one per scene). The bound direction actions move a visible focus frame to the nearest button
// that way, the submit action taps the focused button, and the cancel action taps the
// first of backButtons a finger could reach (so Escape steps back from whatever panel is
// on top). Only buttons a tap at their centre would hit take focus, so a panel opened over
// another keeps the focus to itself. The frame shows once a key or pad is used and hides
// when the mouse or a finger takes over. Where the same keys also play the game (the level's
// HUD), shownWith names the panels it serves: it stays idle and unseen while none is up.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class GameObject;

class MenuNavigation : public Behaviour {
    ALLEY_COMPONENT(MenuNavigation, Behaviour)

public:
    Ref<GameObject> highlight;  // the focus frame; stretched over the focused button
    std::vector<Ref<Button>> backButtons;  // tried in order by the cancel action
    // Where the focus lands first when one is reachable, before the first in creation order:
    // a panel's main choice ("resume", "next") wherever its author placed it.
    std::vector<Ref<Button>> firstChoices;
    // Live only while one of these is active in the hierarchy; live always when empty.
    std::vector<Ref<GameObject>> shownWith;
    std::string upAction = "UiUp";
    std::string downAction = "UiDown";
    std::string leftAction = "UiLeft";
    std::string rightAction = "UiRight";
    std::string submitAction = "Submit";
    std::string cancelAction = "Cancel";
    // Keys that also step back without an action of their own: Escape is the level's pause
    // action, and one key raising two actions would start a level and pause it at once.
    std::vector<std::string> cancelKeys{"Escape"};

    void Update() override;
    void OnDisable() override;

    // The focused button, or null.
    Button* focused() const { return focused_.get(); }
    // Buttons that can take focus now, in creation order.
    std::vector<Button*> Reachable() const;
    // Moves the focus one step along a screen direction (y up); false when nothing is that way.
    bool Move(glm::vec2 direction);
    // Taps the focused button as a finger would.
    void Submit();
    // Taps the first reachable back button; false when none is reachable.
    bool Cancel();
    // Whether the keys reach the menu now (see shownWith).
    bool Live() const;

    // Where a finger taps a button: the middle of its rectangle.
    static glm::vec2 TapPoint(const Button& button);
    // Active, interactable and the top-most target at its tap point (not covered by a panel).
    static bool Tappable(const Button& button);

private:
    void EnsureFocus(const std::vector<Button*>& reachable);
    void Focus(Button* button);
    void PlaceHighlight();
    void Rest();

    Ref<Button> focused_;
    bool keyboardUsed_ = false;
    bool live_ = false;
};

}  // namespace engine
