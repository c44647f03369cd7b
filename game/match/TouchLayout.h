#pragma once
// Where the player put the on-screen controls: the stick's ring and every touch button
// under the object, each with its own place and size, kept in touch_layout.json in the
// player's settings directory (one control a line, by its path under this object):
//
//   {
//     "Fight_Controls/Punch": {"position": [-160, 150], "scale": 1},
//     "JoyStick/Joy_Stick_Outer": {"position": [320, 240], "scale": 1.25}
//   }
//
// "position" is the anchored position (canvas units from the control's own anchor) and
// "scale" its size against the shipped one. An entry that cannot be used is reported with
// its line and that control keeps its shipped place; the others still apply.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class TouchLayout : public engine::Behaviour {
    ALLEY_COMPONENT(TouchLayout, Behaviour)

public:
    static constexpr const char* kFile = "touch_layout.json";
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 2.0f;

    engine::Ref<engine::GameObject> editor;  // the editing overlay, shown while editing

    struct Item {
        std::string path;
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 shippedPosition{0.0f};
        float shippedScale = 1.0f;
    };

    // Finds the controls, remembers their shipped places and applies the player's file.
    void Awake() override;

    // Opens the editor; `hidden` (the pause panel) is hidden until editing ends.
    void edit_layout(engine::GameObject* hidden);
    // Saves the layout and closes the editor.
    void end_editing();
    // Every control back to its shipped place, saved.
    void reset_layout();
    bool Save() const;

    const std::vector<Item>& items() const { return items_; }
    bool editing() const { return editor && editor->activeSelf(); }

private:
    void FindItems(engine::Transform& t, const std::string& path);
    void Apply(const std::string& text);

    std::vector<Item> items_;
    engine::Ref<engine::GameObject> hidden_;
};
