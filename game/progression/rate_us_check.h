#pragma once
// The rate button that turns into a more-games button once the player has said no to
// rating: its label, pictures and the page it opens follow "yes_no_rate_us".
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class UiSprite;
}  // namespace engine

class rate_us_check : public engine::Behaviour {
    ALLEY_COMPONENT(rate_us_check, Behaviour)

public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> SecondIcon;
    std::shared_ptr<engine::UiSprite> more_Games;
    std::shared_ptr<engine::UiSprite> SecondIconMoreGames;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Also called by the results screen after a "no" to the rate question.
    void Do_Rate_Us_Things();
};
