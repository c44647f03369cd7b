#pragma once
// Shows one of several promotion panels, the next one each time any such rotator appears:
// the counter is shared by every instance.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class more_games : public engine::Behaviour {
    ALLEY_COMPONENT(more_games, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> games_panels;
    static inline int counter = 0;

    void Start() override;
    void OnEnable() override;

private:
    void ShowNext();
};
