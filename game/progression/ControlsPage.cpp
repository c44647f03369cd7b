/*
 * Builds one row for each control, shows the key and gamepad button bound to it, and runs a rebind
 * that is spread over frames. A click on a cell reaches Listen, which records the awaited row and
 * device and arms the input capture; Update then polls for the press, rebinds a copy of the
 * bindings, puts it in use and saves it. The shared state is listening_, where a value below zero
 * means that nothing is awaited. Closing, resetting, editing the layout and being disabled all go
 * through StopListening, so the capture does not stay armed. Rows, controls and labels are matched
 * by index and must keep the same order.
 */
#include "game/progression/ControlsPage.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/input/ControlSlots.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/progression/PlayerBindings.h"

ALLEY_TYPE(ControlsPage)

void ControlsPage::Describe(engine::Schema<ControlsPage>& s) {
    s.field("controls", &ControlsPage::controls);
    s.field("labels", &ControlsPage::labels);
    s.field("window", &ControlsPage::window);
    s.field("rowTemplate", &ControlsPage::rowTemplate);
    s.field("rowsPerColumn", &ControlsPage::rowsPerColumn);
    s.field("rowStep", &ControlsPage::rowStep);
    s.field("columnStep", &ControlsPage::columnStep);
    s.field("notice", &ControlsPage::notice);
    s.field("hideWhileEditing", &ControlsPage::hideWhileEditing);
    s.field("editLayoutButton", &ControlsPage::editLayoutButton);
    s.method("open_controls", &ControlsPage::open_controls);
    s.method("close_controls", &ControlsPage::close_controls);
    s.method("reset_controls", &ControlsPage::reset_controls);
    s.method("edit_touch_layout", &ControlsPage::edit_touch_layout);
    s.method("choose_key", &ControlsPage::choose_key);
    s.method("choose_button", &ControlsPage::choose_button);
}

namespace {
// The level's on-screen controls, which edit their own layout; none in the menu.
engine::GameObject* TouchControls() { return engine::GameObject::Find("TouchControls"); }

void ClickSound() {
    if (engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera")) cam->SendMessage("Click");
}
}  // namespace

void ControlsPage::Awake() { BuildRows(); }

// Disabling the page in mid-wait would otherwise leave the capture armed with no Update to collect
// the press.
void ControlsPage::OnDisable() { StopListening(); }

void ControlsPage::BuildRows() {
    if (!rowTemplate) {
        engine::Log::Warning("ControlsPage: no row template; the page lists nothing");
        return;
    }
    engine::RectTransform* templateRect = rowTemplate->GetComponent<engine::RectTransform>();
    // The template's own position is the place of row 0; the other rows are offset from it.
    const glm::vec2 origin = templateRect ? templateRect->anchoredPosition() : glm::vec2(0.0f);
    for (size_t i = 0; i < controls.size(); ++i) {
        engine::GameObject& row = gameObject().world().Instantiate(*rowTemplate, rowTemplate->transform().parent());
        row.name = controls[i];
        const int n = static_cast<int>(i);
        if (auto* r = row.GetComponent<engine::RectTransform>()) {
            // A column is filled before the next one starts: with 10 rows per column, index 23
            // lands in column 2, row 3. Zero or less puts all rows in one column.
            const int rowIndex = rowsPerColumn > 0 ? n % rowsPerColumn : n;
            const int column = rowsPerColumn > 0 ? n / rowsPerColumn : 0;
            r->SetAnchoredPosition(origin + rowStep * float(rowIndex) + columnStep * float(column));
        }
        row.SetActive(true);
        rows_.push_back(engine::Ref<engine::GameObject>(&row));
    }
    Refresh();
}

// Gives null for an index out of range, a row that is gone, or a missing child or text, so callers
// test the result before writing to it.
engine::Text* ControlsPage::Cell(int index, const char* column) const {
    if (index < 0 || index >= static_cast<int>(rows_.size()) || !rows_[index]) return nullptr;
    engine::Transform* cell = rows_[index]->transform().Find(column);
    return cell ? cell->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void ControlsPage::Refresh() {
    const engine::InputBindings* b = engine::Input::bindings();
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int n = static_cast<int>(i);
        // A control with no entry in labels shows its action name instead, passed through the same
        // translation.
        if (engine::Text* t = Cell(n, "Label")) t->text = Language_Changer_Manager::Translate(i < labels.size() ? labels[i] : controls[i]);
        const std::string key = b ? engine::ControlSlots::KeyText(*b, controls[i]) : "";
        const std::string pad = b ? engine::ControlSlots::GamepadText(*b, controls[i]) : "";
        if (engine::Text* t = Cell(n, "Key")) t->text = key.empty() ? "-" : key;
        if (engine::Text* t = Cell(n, "Pad")) t->text = pad.empty() ? "-" : pad;
    }
}

// Only key is translated; value is appended as it stands. An empty key clears the notice.
void ControlsPage::Say(const std::string& key, const std::string& value) {
    if (!notice) return;
    notice->text = key.empty() ? "" : Language_Changer_Manager::Translate(key) + value;
}

void ControlsPage::open_controls() {
    ClickSound();
    if (window) window->SetActive(true);
    if (editLayoutButton) editLayoutButton->SetActive(TouchControls() != nullptr);
    Say("");
    Refresh();
}

void ControlsPage::close_controls() {
    ClickSound();
    // The window is a separate object, so hiding it need not disable this component; the wait is
    // ended here and not left to OnDisable.
    StopListening();
    if (window) window->SetActive(false);
}

void ControlsPage::reset_controls() {
    ClickSound();
    StopListening();
    // This has to come before Save, which writes out the bindings in use: the player's file then
    // holds the shipped keys for the listed controls.
    engine::Input::UseBindings(PlayerBindings::Shipped());
    PlayerBindings::Save(controls);
    Say("");
    Refresh();
}

void ControlsPage::edit_touch_layout() {
    ClickSound();
    StopListening();
    engine::GameObject* touch = TouchControls();
    // Leaving before the window is hidden keeps the page open in a scene without on-screen
    // controls.
    if (!touch) return;
    if (window) window->SetActive(false);
    touch->SendMessage("edit_layout", engine::Value(hideWhileEditing));
}

// Compares the cell's direct parent with the rows, so a cell must be an immediate child of its
// row. Anything else, null included, gives -1, which Listen ignores.
int ControlsPage::RowOf(const engine::GameObject* cell) const {
    const engine::Transform* parent = cell ? cell->transform().parent() : nullptr;
    for (size_t i = 0; parent && i < rows_.size(); ++i) {
        if (rows_[i].get() == &parent->gameObject()) return static_cast<int>(i);
    }
    return -1;
}

void ControlsPage::choose_key(engine::GameObject* cell) { Listen(RowOf(cell), false); }

void ControlsPage::choose_button(engine::GameObject* cell) { Listen(RowOf(cell), true); }

void ControlsPage::Listen(int index, bool gamepad) {
    if (index < 0 || index >= static_cast<int>(controls.size())) return;
    // Ends an earlier wait first. Its Refresh puts the binding back in the cell that still shows
    // the prompt, and would wipe the new prompt if it ran after it.
    StopListening();
    listening_ = index;
    gamepad_ = gamepad;
    engine::Input::CaptureNextPress();
    const std::string ask = gamepad ? "PRESS A BUTTON" : "PRESS A KEY";
    if (engine::Text* t = Cell(index, gamepad ? "Pad" : "Key")) t->text = Language_Changer_Manager::Translate(ask);
    Say(ask);
}

// Does nothing when no wait is on, so callers need not check. The Refresh replaces the prompt in
// the cell with the binding.
void ControlsPage::StopListening() {
    if (listening_ < 0) return;
    listening_ = -1;
    engine::Input::CancelCapture();
    Refresh();
}

void ControlsPage::Update() {
    if (listening_ < 0) return;
    // Pointer presses are looked at before the capture, so one that arrives in the same frame as a
    // key cancels the wait and the key is not bound.
    for (const engine::PointerEvent& e : engine::Input::pointerEvents()) {
        if (e.kind == engine::PointerEventKind::Down) {
            StopListening();
            Say("");
            return;
        }
    }
    const std::optional<engine::CapturedPress> press = engine::Input::TakeCapture();
    if (!press) return;
    // True for a key while a button is awaited, or for a button while a key is awaited. listening_
    // stays set, so the same row goes on waiting.
    if ((press->kind == engine::CapturedPress::Kind::Key) == gamepad_) {
        engine::Input::CaptureNextPress();  // the other device: keep waiting for the right one
        return;
    }
    const int index = listening_;
    // Cleared directly and not through StopListening: the press has already been taken, and the
    // rows should be redrawn only once the new bindings are in use.
    listening_ = -1;
    // The change is made on a copy that then replaces the set in use, so that set is not altered
    // halfway.
    auto bindings = std::make_shared<engine::InputBindings>(*engine::Input::bindings());
    const std::string clash = engine::ControlSlots::Rebind(*bindings, controls, controls[index], *press);
    engine::Input::UseBindings(bindings);
    PlayerBindings::Save(controls);
    Refresh();
    if (clash.empty()) {
        Say("");
        return;
    }
    // Finds the place of the control that lost its key, to name it by its label; a place past the
    // end of labels falls back to the action name.
    size_t other = 0;
    while (other < controls.size() && controls[other] != clash) ++other;
    Say("SWAPPED WITH", " " + Language_Changer_Manager::Translate(other < labels.size() ? labels[other] : clash));
}
