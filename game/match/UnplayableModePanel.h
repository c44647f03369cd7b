#pragma once
// The level scene in a mode that has no place to fight in it yet: instead of a level that
// can never end, a plain notice, and after a few seconds or a tap the way back home through
// the loading screen, as the Home button goes. In the street fight, and in a mode whose
// arena the scene holds, it hides itself.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UnplayableModePanel : public engine::Behaviour {
    ALLEY_COMPONENT(UnplayableModePanel, Behaviour)

public:
    // The HUD's loading screen, told to load the menu.
    engine::Ref<engine::GameObject> loading_panel;
    // How long the notice stays up without a tap; real time, as the level waits frozen.
    float secondsShown = 4.0f;

    // Whether the selected mode can be played in this scene. An arena is found once it is
    // active, so the scene lists arenas before the HUD that holds this notice.
    static bool ModePlayable();

    void Awake() override;
    void Update() override;
    // The tap, and the end of the wait: leaves once.
    void go_home();

    // The notice has sent the game home.
    bool wentHome() const { return wentHome_; }

private:
    float shownFor_ = 0.0f;
    bool wentHome_ = false;
};
