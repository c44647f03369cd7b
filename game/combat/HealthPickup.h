#pragma once
// Health lying in the street: the first player within pickUpRange is healed by RestoreHP
// (never past the maximum) and the pickup is gone.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class HealthPickup : public engine::Behaviour {
    ALLEY_COMPONENT(HealthPickup, Behaviour)

public:
    int RestoreHP = 1;
    std::string pickupSFX;
    engine::Ref<engine::GameObject> pickupEffect;
    float pickUpRange = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> Players;

    // Finds the objects tagged "Player".
    void Start() override;
    void LateUpdate() override;
};
