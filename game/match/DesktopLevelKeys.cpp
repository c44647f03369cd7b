/*
 * Turns bound actions, the Enter keys, lost window focus and a lost gamepad into starting,
 * pausing, resuming and power use. The screen tests StartPanelUp, PausePanelUp and Playing decide
 * what may happen, reading the panels' live state rather than a copy kept here. Hud and Starter
 * look their objects up while missing, and a screen test is false without the object it needs,
 * which is what lets callers use the pointer unchecked afterwards.
 */
#include "game/match/DesktopLevelKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/PointerEventData.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/match/UIButton.h"
#include "game/match/game_starter.h"

namespace {
// A panel under a hidden parent counts as down, as does an unset reference.
bool Up(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

ALLEY_TYPE(DesktopLevelKeys)

void DesktopLevelKeys::Describe(engine::Schema<DesktopLevelKeys>& s) {
    s.field("ingameGui", &DesktopLevelKeys::ingameGui);
    s.field("starter", &DesktopLevelKeys::starter);
    s.field("hurricaneSlot", &DesktopLevelKeys::hurricaneSlot);
    s.field("swordSlot", &DesktopLevelKeys::swordSlot);
    s.field("magicKickButton", &DesktopLevelKeys::magicKickButton);
    s.method("PauseIfPlaying", &DesktopLevelKeys::PauseIfPlaying);
    s.method("TogglePause", &DesktopLevelKeys::TogglePause);
}

void DesktopLevelKeys::OnEnable() {
    engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) { OnAction(a, s); });
    engine::Window::focusChanged.Subscribe(this, [this](bool focused) { OnFocusChanged(focused); });
    engine::Input::onGamepadLost.Subscribe(this, [this] { PauseIfPlaying(); });
}

void DesktopLevelKeys::OnDisable() {
    engine::Input::onAction.Unsubscribe(this);
    engine::Window::focusChanged.Unsubscribe(this);
    engine::Input::onGamepadLost.Unsubscribe(this);
}

void DesktopLevelKeys::Update() {
    // Bound actions arrive as events; these are the keys a player presses to "start"
    // that no action is bound to.
    if (engine::Input::GetKeyDown("Return") || engine::Input::GetKeyDown("Keypad Enter")) {
        if (StartPanelUp()) Starter()->start_the_game();
    }
}

IngameGui* DesktopLevelKeys::Hud() {
    if (!ingameGui) {
        if (engine::GameObject* g = engine::GameObject::FindWithTag("ingamegui")) ingameGui = g->GetComponent<IngameGui>();
    }
    return ingameGui.get();
}

game_starter* DesktopLevelKeys::Starter() {
    if (!starter) starter = gameObject().world().FindObjectOfType<game_starter>();
    return starter.get();
}

bool DesktopLevelKeys::StartPanelUp() {
    const game_starter* s = Starter();
    // once_called rules out a second start while the panel is still showing.
    return s && !s->once_called && Up(s->level_start_panel);
}

bool DesktopLevelKeys::PausePanelUp() {
    const IngameGui* hud = Hud();
    return hud && Up(hud->pause_panel);
}

bool DesktopLevelKeys::Playing() {
    const IngameGui* hud = Hud();
    // Two end flags are read: the HUD's own and the match record's, which GameManager sets before
    // it announces the outcome.
    if (!hud || hud->game_ended_bool || GameManager::is_game_ended || StartPanelUp()) return false;
    return !Up(hud->pause_panel) && !Up(hud->help_panel) && !Up(hud->store_panel) && !Up(hud->level_success_panel) &&
           !Up(hud->level_fail_panel);
}

void DesktopLevelKeys::PauseIfPlaying() {
    if (Playing()) Hud()->game_pause();
}

void DesktopLevelKeys::TogglePause() {
    // With a result panel up and the pause panel down, this ends in PauseIfPlaying, which then
    // does nothing.
    if (PausePanelUp()) {
        Hud()->resume_pressed();
    } else {
        PauseIfPlaying();
    }
}

void DesktopLevelKeys::OnAction(const std::string& action, engine::ActionState state) {
    // Releases are dropped, so one key stroke acts once.
    if (state != engine::ActionState::Press) return;
    // On the start panel every key and button starts, the pause key included.
    if (StartPanelUp()) {
        Starter()->start_the_game();
        return;
    }
    if (action == "Pause") {
        TogglePause();
    } else if (action == "Hurricane" && Hud()) {
        // Hud() is tested in the condition because the cool-down flag is read through it before
        // UsePower makes its own checks.
        UsePower(hurricaneSlot, Hud()->is_Waiting_For_Hurricane, &IngameGui::Refresh_Hurricane);
    } else if (action == "Sword" && Hud()) {
        UsePower(swordSlot, Hud()->is_Waiting_For_Sword, &IngameGui::Refresh_Sword);
    } else if (action == "MagicKick") {
        TapActionButton(magicKickButton);
    }
}

void DesktopLevelKeys::TapActionButton(const engine::Ref<engine::GameObject>& button) {
    UIButton* b = button ? button->GetComponent<UIButton>() : nullptr;
    if (!Playing() || !b || !b->isActiveAndEnabled()) return;
    // Down and up go out in the same call with one event object, so the button is not left held.
    engine::PointerEventData tap;
    b->OnPointerDown(tap);
    b->OnPointerUp(tap);
}

void DesktopLevelKeys::UsePower(const engine::Ref<engine::GameObject>& slot, bool coolingDown, void (IngameGui::*use)()) {
    // Playing comes first: it is false without a HUD, so the member call after it has one.
    if (Playing() && Up(slot) && !coolingDown) (Hud()->*use)();
}

void DesktopLevelKeys::OnFocusChanged(bool focused) {
    // Getting the focus back does not resume; the player does that from the pause panel.
    if (!focused) PauseIfPlaying();
}
