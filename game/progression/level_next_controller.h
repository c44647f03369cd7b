#pragma once
// The pages of level buttons: one page shown at a time, the page buttons step through them
// and wrap around at both ends.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class level_next_controller : public engine::Behaviour {
    ALLEY_COMPONENT(level_next_controller, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> panels;  // element 0 is never shown
    int level_no = 0;
    float panel_no = 0.0f;
    int count = 1;  // the page shown
    int how_many_level_in_one_panel = 8;

    // Opens the page that holds the current mode's newest level.
    void Start() override;
    void OnEnable() override;

    void next_btn_click();
    void pre_btn_click();

private:
    void OpenNewestPage();
    void ShowPage(const char* trigger);
    int lastPage() const { return static_cast<int>(panels.size()) - 1; }
};
