#include "game/match/LevelStyleControls.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/input/Input.h"
#include "game/combat/PlayerCombat.h"
#include "game/match/DesktopInputBridge.h"
#include "game/match/IngameGui.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(LevelStyleControls)
void LevelStyleControls::Describe(engine::Schema<LevelStyleControls>& s) {
    using L = LevelStyleControls;
    s.field("Fight_Controls", &L::Fight_Controls)
        .field("BaseBallBat_Controls", &L::BaseBallBat_Controls)
        .field("Sword_Controls", &L::Sword_Controls)
        .field("Boxing_Controls", &L::Boxing_Controls)
        .field("GunHud", &L::GunHud)
        .field("GunHint", &L::GunHint)
        .field("ingameGui", &L::ingameGui)
        .field("inputBridge", &L::inputBridge)
        .field("style", &L::style)
        .field("roundsShown", &L::roundsShown);
    s.method("Reload", &L::Reload);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The rounds of a carried gun; none for any other weapon.
int RoundsLeft(PlayerCombat& fighter) {
    const Weapon* w = fighter.GetCurrentWeapon();
    return w && w->weaponName == "Gun" ? w->timesToUse : 0;
}

// The weapon levels' own attack, which their keys send in place of punch and kick.
const char* SwingAction(Level_Type t) {
    if (t == Level_Type::BaseBallBat) return "AllinOne_BaseBallBat";
    if (t == Level_Type::Sword) return "AllinOne_Sword";
    return nullptr;
}
}  // namespace

void LevelStyleControls::OnEnable() {
    engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) { OnAction(a, s); });
}

void LevelStyleControls::OnDisable() { engine::Input::onAction.Unsubscribe(this); }

engine::GameObject* LevelStyleControls::Panel(Level_Type t) const {
    if (game_data::InMode(GameMode::Boxing) && Boxing_Controls) return Boxing_Controls.get();
    if (t == Level_Type::BaseBallBat) return BaseBallBat_Controls.get();
    if (t == Level_Type::Sword) return Sword_Controls.get();
    return Fight_Controls.get();
}

void LevelStyleControls::Apply(Level_Type t) {
    style = t;
    engine::GameObject* panel = Panel(t);
    for (const engine::Ref<engine::GameObject>& p : {Fight_Controls, BaseBallBat_Controls, Sword_Controls, Boxing_Controls}) {
        if (p) p->SetActive(p.get() == panel);
    }
    // Grabs and power moves hide the buttons in use and bring the same ones back.
    if (IngameGui* hud = ingameGui.get(); hud && panel) {
        for (engine::Ref<engine::GameObject>& b : hud->UI_Buttons_Game) {
            if (b == Fight_Controls || b == BaseBallBat_Controls || b == Sword_Controls || b == Boxing_Controls) b = panel;
        }
    }
    if (DesktopInputBridge* bridge = inputBridge.get(); bridge && Boxing_Controls && panel == Boxing_Controls.get()) {
        // The one-button key punches; a boxer neither kicks, jumps, runs nor grabs.
        bridge->actions = {"AllinOne", "Defend"};
    } else if (bridge && SwingAction(t)) {
        std::vector<std::string>& actions = bridge->actions;
        std::erase_if(actions, [](const std::string& a) { return a == "Punch" || a == "Kick"; });
        actions.emplace_back(SwingAction(t));
    }
    const bool gun = t == Level_Type::Shooting;
    Show(GunHud, gun);
    Show(GunHint, gun);
    roundsShown = -1;
}

PlayerCombat* LevelStyleControls::Fighter() const {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    return player ? player->GetComponent<PlayerCombat>() : nullptr;
}

void LevelStyleControls::Update() {
    if (style != Level_Type::Shooting) return;
    PlayerCombat* fighter = Fighter();
    if (!fighter) return;
    ShowRounds(RoundsLeft(*fighter));
}

void LevelStyleControls::ShowRounds(int rounds) {
    if (rounds == roundsShown) return;
    // The first shot shows the hint was taken.
    if (roundsShown > rounds) Show(GunHint, false);
    roundsShown = rounds;
    IngameGui* hud = ingameGui.get();
    if (!hud) return;
    hud->display_bullets(rounds);
    if (rounds > 0) return;
    Show(hud->reload_btn, true);
    hud->reload_btn_active();
}

void LevelStyleControls::Reload() {
    if (style != Level_Type::Shooting) return;
    PlayerCombat* fighter = Fighter();
    // A weapon taken from the street stays in the hand until it is used up.
    if (!fighter || fighter->GetCurrentWeapon()) return;
    fighter->equipWeapon(fighter->Gun);
    // Shown while the reload button is still up, the count gives the stick back.
    ShowRounds(RoundsLeft(*fighter));
    if (IngameGui* hud = ingameGui.get()) Show(hud->reload_btn, false);
}

void LevelStyleControls::OnAction(const std::string& action, engine::ActionState state) {
    if (action == "Reload" && state == engine::ActionState::Press) Reload();
}
