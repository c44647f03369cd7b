#pragma once
// A HUD health bar fed by the class-wide health event: the player's bar (slider, portrait
// and name of the player's fighter) or the enemy bar, which shows the enemy whose health
// changed last by a blow (not one just entering at full health) and hides two seconds
// after that enemy's health reaches 0, unless another enemy is hit meanwhile.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class UIHUDHealthBar : public engine::Behaviour {
    ALLEY_COMPONENT(UIHUDHealthBar, Behaviour)

public:
    engine::Ref<engine::Text> nameField;
    engine::Ref<engine::Image> playerPortrait;
    engine::Ref<engine::Slider> HpSlider;
    bool isPlayer = false;

    ~UIHUDHealthBar() override;

    // Listens to the health event while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // An enemy bar hides after one frame; the player's bar takes the player's portrait and name.
    void Start() override;

    void UpdateHealth(float percentage, engine::GameObject* go);
    void HideOnDestroy();

private:
    engine::Ref<engine::GameObject> shown_;  // the enemy on the bar
};
