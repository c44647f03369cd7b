#pragma once
// The settings' controls page: every control the player may change, each with its key
// and its gamepad button. A click on either asks for a new key or button; the next press
// takes the place (a control that had it gets the old one, and the page says so), and the
// bindings are saved to the player's file at once. A reset brings the game's own keys
// back. In a level the page also opens the on-screen controls' layout editor.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class ControlsPage : public engine::Behaviour {
    ALLEY_COMPONENT(ControlsPage, Behaviour)

public:
    std::vector<std::string> controls;    // action names and direction sides, in page order
    std::vector<std::string> labels;      // each control's label, a key of the text tables
    engine::Ref<engine::GameObject> window;       // shown while the page is open
    engine::Ref<engine::GameObject> rowTemplate;  // an inactive row: "Label", "Key/Label", "Pad/Label"
    int rowsPerColumn = 10;
    glm::vec2 rowStep{0.0f, -64.0f};      // from one row to the next
    glm::vec2 columnStep{720.0f, 0.0f};   // from one column to the next
    engine::Ref<engine::Text> notice;     // what the page waits for, or the last swap
    // Hidden while the layout editor of the object named "TouchControls" is open (the
    // pause panel); the editor button shows only where there is such an object.
    engine::Ref<engine::GameObject> hideWhileEditing;
    engine::Ref<engine::GameObject> editLayoutButton;

    void Awake() override;
    void OnDisable() override;
    // Takes the awaited key or button; a pointer press elsewhere stops waiting.
    void Update() override;

    void open_controls();
    void close_controls();
    void reset_controls();
    void edit_touch_layout();
    // A row's key or gamepad cell was clicked: wait for a key or a gamepad button for it.
    void choose_key(engine::GameObject* cell);
    void choose_button(engine::GameObject* cell);

    // Starts waiting for a key (gamepad false) or a gamepad button for the control at index.
    void Listen(int index, bool gamepad);
    bool listening() const { return listening_ >= 0; }

private:
    void BuildRows();
    void Refresh();
    void StopListening();
    void Say(const std::string& key, const std::string& value = "");
    int RowOf(const engine::GameObject* cell) const;
    engine::Text* Cell(int index, const char* column) const;

    std::vector<engine::Ref<engine::GameObject>> rows_;
    int listening_ = -1;
    bool gamepad_ = false;
};
