#pragma once
// The showroom of the fighter panel: one model per fighter on the stage, numbered by
// fighter (element 0 is never shown); only the fighter on show stands there.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class characer_selection_env : public engine::Behaviour {
    ALLEY_COMPONENT(characer_selection_env, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> characters;

    // Hides every model and shows model n; a number without a model leaves the stage empty.
    void show_character(int n);
    // Hides every model.
    void hide_characters();
};
