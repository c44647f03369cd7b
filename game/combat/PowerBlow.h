#pragma once
// The blow of a power (the instant power, an air strike) on one enemy: a knock-down blow
// that no guard stops, through the enemy's hit interface, with a burst effect spawned on
// it. An object without the hit interface is left alone.
namespace engine {
class GameObject;
}

void StrikeWithPower(engine::GameObject& enemy, int damage, engine::GameObject* attacker, const engine::GameObject* burst);
