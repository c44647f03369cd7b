#pragma once
// A traffic car behind the fight: it drives from waypoint to waypoint at a steady speed,
// facing where it goes, and at the end of the route turns round and drives it back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Coroutine.h"

class moving_car_script : public engine::Behaviour {
    ALLEY_COMPONENT(moving_car_script, Behaviour)

public:
    std::vector<engine::Ref<engine::Transform>> position;
    float speed = 10.0f;
    engine::Ref<engine::Transform> target_transform;
    // Frames since the last arrival check.
    int counter = 0;
    // The waypoint driven to.
    int i = 0;

    // Arrival is checked every this many frames.
    static constexpr int kCheckFrames = 5;
    static constexpr float kArrivedDistance = 0.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Advance();
};
