#pragma once
// Marks the root of an item lying in the street; taking the item removes everything from
// here down (the body it rests on, its range volume and its model).
#include <string>

#include "engine/core/Behaviour.h"

class ItemManager : public engine::Behaviour {
    ALLEY_COMPONENT(ItemManager, Behaviour)

public:
    std::string AnimTrigger = "PickUpRock";
};
