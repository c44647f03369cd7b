/*
 * Runs once per frame from Update: it settles whether the menu is live and whether keys or a
 * pointer are in charge, handles the direction, submit and cancel actions, then rechecks the focus
 * and places the frame. Focus and taps both rest on Tappable, which raycasts at a button's centre.
 * Submit and Cancel call no button directly but inject a tap through Input. The shared state is
 * focused_, keyboardUsed_ and live_; a focus can outlast a switch to the mouse while its frame
 * stays hidden.
 */
#include "engine/ui/MenuNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How much a step sideways counts against a button compared with a step along the way.
constexpr float kAcrossWeight = 2.0f;
// Around the frame, in canvas units: it reads as a ring round the button, not a fill.
constexpr float kFrameMargin = 18.0f;

}  // namespace

// The world rectangle's centre is used as a screen point both for the raycast and for the injected
// tap, so what was tested is what gets tapped.
glm::vec2 MenuNavigation::TapPoint(const Button& button) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    return rect ? rect->worldRect().center() : glm::vec2(button.transform().position());
}

bool MenuNavigation::Tappable(const Button& button) {
    if (!button.isActiveAndEnabled() || !button.interactable() || !button.GetComponent<RectTransform>()) return false;
    GameObject* hit = EventSystem::Raycast(TapPoint(button));
    // The raycast may hit a child of the button, such as its label or the focus frame parented to
    // it, so the hit's ancestors are searched for the button itself.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &button.gameObject()) return true;
    }
    return false;
}

namespace {
bool Usable(const Button* button) { return button && MenuNavigation::Tappable(*button); }
void Tap(const Button& button) { Input::InjectTap(MenuNavigation::TapPoint(button)); }
}  // namespace

ALLEY_TYPE(MenuNavigation)

void MenuNavigation::Describe(Schema<MenuNavigation>& s) {
    s.field("highlight", &MenuNavigation::highlight);
    s.field("backButtons", &MenuNavigation::backButtons);
    s.field("firstChoices", &MenuNavigation::firstChoices);
    s.field("shownWith", &MenuNavigation::shownWith);
    s.field("upAction", &MenuNavigation::upAction);
    s.field("downAction", &MenuNavigation::downAction);
    s.field("leftAction", &MenuNavigation::leftAction);
    s.field("rightAction", &MenuNavigation::rightAction);
    s.field("submitAction", &MenuNavigation::submitAction);
    s.field("cancelAction", &MenuNavigation::cancelAction);
    s.field("cancelKeys", &MenuNavigation::cancelKeys);
}

// Does one raycast for each button that passes the cheaper checks in Tappable, so callers fetch
// the list once and pass it on.
std::vector<Button*> MenuNavigation::Reachable() const {
    std::vector<Button*> out;
    for (Button* b : gameObject().world().FindObjectsOfType<Button>()) {
        if (Usable(b)) out.push_back(b);
    }
    return out;
}

bool MenuNavigation::Live() const {
    if (shownWith.empty()) return true;
    // Empty or dead references are skipped. A list holding nothing else keeps the menu idle,
    // unlike an empty list.
    return std::any_of(shownWith.begin(), shownWith.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
}

void MenuNavigation::Update() {
    const InputDevice device = Input::lastDevice();
    // The previous state is kept to catch the change: going idle clears the focus once, and coming
    // alive decides whether the frame shows at once.
    const bool wasLive = live_;
    live_ = Live();
    if (!live_) {
        if (wasLive) Rest();
        return;
    }
    // A panel brought up by a key (pause) shows its focus at once: the player is on the keys.
    if (!wasLive && !shownWith.empty()) keyboardUsed_ = device == InputDevice::Keyboard || device == InputDevice::Gamepad;
    // Comes before the actions are read, so a key pressed in this same frame still turns the frame
    // back on through acted.
    if (device == InputDevice::Mouse || device == InputDevice::Touch) keyboardUsed_ = false;
    // Same order as names below: up, down, left, right. The vectors have unit length, which the
    // distances in Move rely on.
    const glm::vec2 steps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    const std::string* names[] = {&upAction, &downAction, &leftAction, &rightAction};
    bool acted = false;
    for (int i = 0; i < 4; ++i) {
        if (!Input::GetButtonDown(*names[i])) continue;
        // The first key press only shows where the focus is.
        if (keyboardUsed_ && focused_) Move(steps[i]);
        acted = true;
    }
    if (Input::GetButtonDown(submitAction)) {
        // With no focus and no key used yet, the press taps nothing and only brings up the focus
        // further down.
        if (keyboardUsed_ || focused_) Submit();
        acted = true;
    }
    const bool cancelKey = std::any_of(cancelKeys.begin(), cancelKeys.end(), [](const std::string& k) { return Input::GetKeyDown(k); });
    if (Input::GetButtonDown(cancelAction) || cancelKey) {
        // Counts as keyboard use even when no back button could be tapped.
        Cancel();
        acted = true;
    }
    if (acted) keyboardUsed_ = true;
    // Checked in each live frame, so a button that was disabled, hidden or covered by a panel
    // loses the focus. A new one is chosen only while the keys are in use; otherwise the focus
    // stays empty until a key is pressed.
    if (!Usable(focused_.get())) {
        focused_ = nullptr;
        if (keyboardUsed_) EnsureFocus(Reachable());
    }
    PlaceHighlight();
}

void MenuNavigation::OnDisable() {
    // Makes the first Update after enabling again count as coming alive.
    live_ = false;
    Rest();
}

// Drops the focus as well as the frame, so the next time the menu is live it starts from
// firstChoices again. keyboardUsed_ is left as it was.
void MenuNavigation::Rest() {
    focused_ = nullptr;
    if (GameObject* frame = highlight.get()) frame->SetActive(false);
}

void MenuNavigation::EnsureFocus(const std::vector<Button*>& reachable) {
    // The panel's main choice when it is on top, else its first button in the order its
    // author laid them out (a mode, level one, "yes").
    for (const Ref<Button>& choice : firstChoices) {
        if (std::find(reachable.begin(), reachable.end(), choice.get()) != reachable.end()) {
            Focus(choice.get());
            return;
        }
    }
    // With nothing reachable the focus becomes null, which also hides the frame.
    Focus(reachable.empty() ? nullptr : reachable.front());
}

// Scores each button in the given direction by its distance along it plus twice its distance to
// the side; the lowest wins. Going right, a button at (100, 40) scores 180 and one at (150, 0)
// scores 150, so the farther but straighter one is taken. On a tie the earlier in the list stays,
// and there is no wrapping round at the ends.
bool MenuNavigation::Move(glm::vec2 direction) {
    const std::vector<Button*> reachable = Reachable();
    Button* from = focused_.get();
    if (!from) {
        EnsureFocus(reachable);
        // Gaining a focus counts as the move.
        return focused_.get() != nullptr;
    }
    const glm::vec2 origin = TapPoint(*from);
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : reachable) {
        if (b == from) continue;
        const glm::vec2 v = TapPoint(*b) - origin;
        const float along = glm::dot(v, direction);
        // Leaves out buttons behind the focus or level with it; the margin of one unit absorbs
        // small differences in alignment.
        if (along <= 1.0f) continue;
        // The size of the 2D cross product, which is the sideways distance when direction has unit
        // length.
        const float across = std::abs(v.x * direction.y - v.y * direction.x);
        const float score = along + kAcrossWeight * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

void MenuNavigation::Submit() {
    // The focus may have been covered since it was set. The replacement chosen here is tapped in
    // the same call.
    if (!Usable(focused_.get())) EnsureFocus(Reachable());
    if (Button* b = focused_.get()) Tap(*b);
}

bool MenuNavigation::Cancel() {
    for (const Ref<Button>& back : backButtons) {
        if (Usable(back.get())) {
            Tap(*back);
            return true;
        }
    }
    return false;
}

void MenuNavigation::Focus(Button* button) {
    focused_ = button;
    PlaceHighlight();
}

void MenuNavigation::PlaceHighlight() {
    GameObject* frame = highlight.get();
    if (!frame) return;
    Button* b = focused_.get();
    if (!b || !keyboardUsed_) {
        frame->SetActive(false);
        return;
    }
    RectTransform* rect = frame->GetComponent<RectTransform>();
    // The layout is written only when the frame changes button or was hidden, so the call in each
    // frame normally changes nothing.
    if (frame->transform().parent() != &b->transform() || !frame->activeSelf()) {
        frame->transform().SetParent(&b->transform(), false);
        if (rect) {
            rect->SetAnchorMin(glm::vec2(0.0f));
            rect->SetAnchorMax(glm::vec2(1.0f));
            rect->SetAnchoredPosition(glm::vec2(0.0f));
            // Anchors at 0 and 1 give the frame the button's size, and this adds the margin on
            // both sides: a 200 by 60 button gets a 236 by 96 frame.
            rect->SetSizeDelta(glm::vec2(2.0f * kFrameMargin));
        }
        frame->transform().SetAsLastSibling();
        frame->SetActive(true);
    }
}

}  // namespace engine
