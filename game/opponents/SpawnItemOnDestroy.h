#pragma once
// A defeated unit drops an item: on "Death", with spawnChance percent (always by default),
// the item appears SpawnOffset above the unit and is thrown up at spawnUpForce, to fall to
// the ground where the unit fell.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

class SpawnItemOnDestroy : public engine::Behaviour {
    ALLEY_COMPONENT(SpawnItemOnDestroy, Behaviour)

public:
    engine::Ref<engine::GameObject> itemToSpawn;
    glm::vec3 SpawnOffset{0.0f, 1.5f, 0.0f};
    float spawnUpForce = 5.0f;
    float spawnChance = 100.0f;  // percent

    void Death();

private:
    engine::Routine Drop();
    // A blow may report zero health more than once; the unit drops its item once.
    bool dropped_ = false;
};
