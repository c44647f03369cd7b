#pragma once
// Which levels open with the intro cutscene, by game mode and level number. On such a
// level the usual start-up is held back (the start-up object stays inactive, so it neither
// freezes time nor builds the match) and the intro plays instead; the fader at its end
// runs the start-up (FaderController). Other levels never show the intro.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class IntroLevels : public engine::Behaviour {
    ALLEY_COMPONENT(IntroLevels, Behaviour)

public:
    std::vector<glm::vec2> levels;                            // (game mode, level number) pairs
    engine::Ref<engine::GameObject> intro;                    // the cutscene, inactive in the scene
    engine::Ref<engine::GameObject> starter;                  // the level start-up object
    std::vector<engine::Ref<engine::GameObject>> hideDuringIntro;

    // Wakes before the start-up object, so it can hold it back.
    void Awake() override;

    // Whether the selected mode and level open with the intro.
    bool Listed() const;
};
