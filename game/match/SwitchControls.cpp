/*
 * Toggles the HUD between the bare-hand and the bat buttons and has the fighter draw or put away
 * the bat to match. ControlIn_Use holds the state: 1 for the fight panel, 2 for the bat panel.
 * Each press swaps the panels, stores the new state and then calls the fighter's method by name.
 */
#include "game/match/SwitchControls.h"

#include "engine/core/Name.h"
#include "engine/core/Schema.h"
#include "game/combat/PlayerCombat.h"

ALLEY_TYPE(SwitchControls)

void SwitchControls::Describe(engine::Schema<SwitchControls>& s) {
    s.field("Fight_Controls", &SwitchControls::Fight_Controls);
    s.field("BaseBallBat_Controls", &SwitchControls::BaseBallBat_Controls);
    s.field("ControlIn_Use", &SwitchControls::ControlIn_Use, engine::NumberRange::AtLeast(0));
    s.method("Switch_Controls_BTN", &SwitchControls::Switch_Controls_BTN);
}

namespace {
// By name through the fighter's schema, so a fighter type derived from PlayerCombat
// answers with its own version.
void TellFighter(std::string_view method) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    PlayerCombat* combat = player ? player->GetComponent<PlayerCombat>() : nullptr;
    if (!combat) return;
    // A name the fighter's type does not list is passed over silently, so these strings must match
    // its schema.
    if (const engine::MethodInfo* m = combat->type().FindMethod(engine::InternName(method))) {
        m->call(static_cast<engine::Component*>(combat), {});
    }
}

void SetActive(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}
}  // namespace

// Any state other than 1 or 2, such as the 0 the schema allows, makes the press do nothing.
void SwitchControls::Switch_Controls_BTN() {
    if (ControlIn_Use == 2) {
        SetActive(BaseBallBat_Controls, false);
        SetActive(Fight_Controls, true);
        ControlIn_Use = 1;
        TellFighter("Un_Draw_BaseBallBat");
    } else if (ControlIn_Use == 1) {
        SetActive(Fight_Controls, false);
        SetActive(BaseBallBat_Controls, true);
        ControlIn_Use = 2;
        TellFighter("Draw_BaseBallBat");
    }
}
