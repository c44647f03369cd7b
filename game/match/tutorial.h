#pragma once
// The level's first-run hints: the movement panel once per installation, then the
// shooting steps, with progress kept under "tut".
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class tutorial : public engine::Behaviour {
    ALLEY_COMPONENT(tutorial, Behaviour)

public:
    engine::Ref<engine::GameObject> move_tut_panel;
    engine::Ref<engine::GameObject> shoot_tut_panel;

    // Shows the movement panel if the tutorial has not been seen yet.
    void Start() override;

    void move_tut();
    void shoot_tut();
    void complete_tut();
};
