#pragma once
// Glides the strip of level buttons so the page holding the newest level comes into view
// when the panel opens (a touch on the strip stops the glide), and back when it closes.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

enum class ScrollType { HORIZONTAL = 0, VERTICAL = 1 };
inline constexpr auto EnumEntries(ScrollType) {
    return std::array{std::pair{"HORIZONTAL", ScrollType::HORIZONTAL}, std::pair{"VERTICAL", ScrollType::VERTICAL}};
}

class LevelSelectionScroll : public engine::Behaviour {
    ALLEY_COMPONENT(LevelSelectionScroll, Behaviour)

public:
    ScrollType Scroll_Type = ScrollType::HORIZONTAL;
    float frames = 20.0f;
    engine::Ref<engine::GameObject> Com1;   // where the newest level's page should end up
    engine::Ref<engine::GameObject> panel;  // the button strip
    bool start = false;
    int UnLocked_Level = 0;
    float distance = 0.0f;
    float time_Fac = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Levels_Unlocked;  // from the parent's locks
    // Levels side by side on one page of the strip; a glide lines up the page's first one.
    int levels_per_page = 8;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Bound to the strip's drag start: a touch stops the glide.
    void StartDrag();
    // Glides the strip so the page holding this level sits at Com1.
    void GlideToLevel(int level);

private:
    glm::vec3 opened_{0.0f};
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
    bool remembered_ = false;
};
