#pragma once
// The menu's rank header: the player's rank number and the bar towards the next rank.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class header_panel : public engine::Behaviour {
    ALLEY_COMPONENT(header_panel, Behaviour)

public:
    engine::Ref<engine::Text> player_rank;
    engine::Ref<engine::Image> rank_bar;

    // A first visit starts at rank 1 with a quarter-full bar.
    void Start() override;
};
