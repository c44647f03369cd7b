#pragma once
// The level's fighting style on the HUD: the button set for the style (bare hands and the
// gun share the fight buttons, "Punch" fires a carried gun; the bat and the sword have
// panels of their own), the keys following the buttons, and on gun levels the gun HUD:
// the rounds left, the reload button once the gun is empty, and a hint until the first
// shot. In the ring (game mode 3) the boxing panel stands in for any style's buttons: the
// punch is the one-button attack, which picks a boxing punch there, and the guard.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionState.h"
#include "game/combat/UnitEnums.h"

class DesktopInputBridge;
class IngameGui;
class PlayerCombat;

class LevelStyleControls : public engine::Behaviour {
    ALLEY_COMPONENT(LevelStyleControls, Behaviour)

public:
    engine::Ref<engine::GameObject> Fight_Controls;
    engine::Ref<engine::GameObject> BaseBallBat_Controls;
    engine::Ref<engine::GameObject> Sword_Controls;
    engine::Ref<engine::GameObject> Boxing_Controls;
    engine::Ref<engine::GameObject> GunHud;
    engine::Ref<engine::GameObject> GunHint;
    engine::Ref<IngameGui> ingameGui;
    engine::Ref<DesktopInputBridge> inputBridge;
    // The style applied, and the rounds last shown on the gun HUD (-1: none yet).
    Level_Type style = Level_Type::Fighting;
    int roundsShown = -1;

    void OnEnable() override;
    void OnDisable() override;
    // Gun levels: the rounds left, the reload button when the gun is empty.
    void Update() override;

    // Shows the style's buttons and HUD, hides the others.
    void Apply(Level_Type t);
    // The reload button and key: the fighter takes a full gun again.
    void Reload();

private:
    engine::GameObject* Panel(Level_Type t) const;
    PlayerCombat* Fighter() const;
    void OnAction(const std::string& action, engine::ActionState state);
    void ShowRounds(int rounds);
};
