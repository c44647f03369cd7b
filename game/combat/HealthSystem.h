#pragma once
// Every fighter's health: whole points within 0..MaxHp, damage and healing, the player's
// health bar image, the class-wide change event, and the "Death" message to its own object
// when the points run out. Player and enemy are told apart by the object's tag.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class UiSprite;
}  // namespace engine

class HealthSystem : public engine::Behaviour {
    ALLEY_COMPONENT(HealthSystem, Behaviour)

public:
    bool IsBoss = false;
    int MaxHp = 20;
    int CurrentHp = 20;
    bool invulnerable = false;
    std::shared_ptr<engine::UiSprite> HUDPortrait;
    std::string PlayerName;
    engine::Ref<engine::GameObject> Health_Bar;
    float currentHp_Float = 0.0f;
    float maxHp_Float = 0.0f;

    // Shared by every fighter: (CurrentHp / MaxHp, the fighter's object) after each change.
    static inline engine::Event<float, engine::GameObject*> onHealthChange;

    // Sets the starting health: the player's from its fighter's health upgrade step, the
    // enemies' of levels above 2 from fixed values.
    void Start() override;

    void SubstractHealth(int damage);
    void AddHealth(int amount);
    bool isDead() const { return CurrentHp == 0; }
    void SendHealthUpdateEvent();

private:
    engine::Image* BarImage() const;
};
