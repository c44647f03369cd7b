#pragma once
// What the player's fighter needs from the level's HUD (the object tagged "ingamegui")
// beyond the messages it sends it: the store panel it opens when a paid move has nothing
// left, the second camera its death switches to, the hit and defend buttons whose
// touchability it switches, and the store's use of one power strike. The HUD component
// offers it; the fighter finds it with GetComponent and does without while it is missing.
namespace engine {
class GameObject;
}

class IFighterHud {
public:
    virtual ~IFighterHud() = default;
    virtual engine::GameObject* StorePanel() const = 0;
    virtual engine::GameObject* OtherCamera() const = 0;
    virtual engine::GameObject* HitButton() const = 0;
    virtual engine::GameObject* DefendButton() const = 0;
    // The in-level store's consume_power_strike.
    virtual void ConsumePowerStrike() = 0;
};
