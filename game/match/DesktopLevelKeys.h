#pragma once
// The desktop player's level keys, on the HUD canvas: any key or gamepad button starts
// the level from the tap-to-play panel, Escape (the bound "Pause" action) pauses and
// resumes, the window losing focus or the gamepad in use being unplugged pauses, and the
// bound "Hurricane", "Sword" and "MagicKick" actions press the power buttons, which a
// keyboard or gamepad player no longer sees. It acts only
// where a tap would make sense: no pause while the start, store or result panels are up,
// resume only from the pause panel, a power only while its button is shown and not cooling
// down. Headless runs have no window, so nothing there loses focus.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionState.h"

#include <string>

class IngameGui;
class game_starter;

class DesktopLevelKeys : public engine::Behaviour {
    ALLEY_COMPONENT(DesktopLevelKeys, Behaviour)

public:
    engine::Ref<IngameGui> ingameGui;   // the HUD on the object tagged "ingamegui"; looked up while missing
    engine::Ref<game_starter> starter;  // the level's start-up; looked up while missing
    // The power buttons' slots, shown while their power can be used.
    engine::Ref<engine::GameObject> hurricaneSlot;
    engine::Ref<engine::GameObject> swordSlot;
    // The magic-kick button, live only while the magic kick can be used.
    engine::Ref<engine::GameObject> magicKickButton;

    // Subscribes to / leaves the bound actions and the window's focus changes.
    void OnEnable() override;
    void OnDisable() override;
    // Starts the level on any key or gamepad button while the start panel is up.
    void Update() override;

    // Pauses when the level is in play; does nothing on any other screen.
    void PauseIfPlaying();
    // Escape: pause in play, resume from the pause panel.
    void TogglePause();

private:
    IngameGui* Hud();
    game_starter* Starter();
    bool StartPanelUp();
    bool Playing();
    bool PausePanelUp();
    void OnAction(const std::string& action, engine::ActionState state);
    void OnFocusChanged(bool focused);
    void UsePower(const engine::Ref<engine::GameObject>& slot, bool coolingDown, void (IngameGui::*use)());
    // Presses and lets go of an on-screen action button, as a tap would, while it is live.
    void TapActionButton(const engine::Ref<engine::GameObject>& button);
};
