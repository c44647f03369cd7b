#pragma once
// The level selection panel's locks: of the current mode's levels, those up to its unlocked
// count show their playable button, the rest their locked one, and the newest is highlighted.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class level_selection_locking : public engine::Behaviour {
    ALLEY_COMPONENT(level_selection_locking, Behaviour)

public:
    // Indexed by level number; element 0 is never shown or hidden.
    std::vector<engine::Ref<engine::GameObject>> unlocked_levels;
    std::vector<engine::Ref<engine::GameObject>> locked_levels;
    int levels_unlocked = 1;
    int mission_selected = 0;
    // A glowing frame moved onto the newest level's button, so the highlight shows on
    // any button whatever its animator does.
    engine::Ref<engine::GameObject> newest_highlight;

    void OnEnable() override;

    // The current mode's unlocked count, made at least 1 (a broken saved value is logged
    // and read as 1, so level 1 always stays playable).
    static int UnlockedCount();

private:
    void MarkNewest(engine::GameObject& button);
};
