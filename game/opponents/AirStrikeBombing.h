#pragma once
// What the air strike does to this street's enemies: as the plane passes over the player
// its bombs burst on every living enemy within reach along the street, each taking a
// knock-down blow that no guard stops.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AirStrikeBombing : public engine::Behaviour {
    ALLEY_COMPONENT(AirStrikeBombing, Behaviour)

public:
    int damage = 12;
    float reach = 9.0f;                     // along the street, either side of the player
    std::string sfx;                        // named sound of the bursts
    engine::Ref<engine::GameObject> blast;  // spawned on each enemy struck
    bool dropped = false;

    // Drops the bombs on the frame the plane is above the player.
    void Update() override;

private:
    void Drop();
};
