/*
 * Update moves the car and, at intervals, tests for arrival; arrival starts Advance, which waits a
 * frame and then stores the next waypoint in target_transform for Update to follow. The route is
 * turned round by reversing the list itself, so i only counts upwards.
 */
#include "game/match/moving_car_script.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Schema.h"
#include "engine/time/Time.h"

ALLEY_TYPE(moving_car_script)
void moving_car_script::Describe(engine::Schema<moving_car_script>& s) {
    s.field("position", &moving_car_script::position)
        .field("speed", &moving_car_script::speed)
        .field("target_transform", &moving_car_script::target_transform)
        .field("counter", &moving_car_script::counter)
        .field("i", &moving_car_script::i);
}

void moving_car_script::Start() {
    // An index outside the list leaves the target_transform that was already set.
    if (i >= 0 && i < static_cast<int>(position.size())) target_transform = position[static_cast<size_t>(i)];
}

void moving_car_script::Update() {
    const engine::Transform* target = target_transform.get();
    if (!target) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 to = target->position() - here;
    const float distance = glm::length(to);
    const float step = speed * engine::Time::deltaTime();
    transform().SetPosition(distance <= step ? target->position() : here + to * (step / distance));
    transform().LookAt(target->position());
    // With kCheckFrames at 5, four frames return here and the fifth tests the distance.
    if (++counter < kCheckFrames) return;
    counter = 0;
    if (glm::length(target->position() - transform().position()) <= kArrivedDistance) {
        engine::StartCoroutine(*this, Advance(), "Advance");
    }
}

void moving_car_script::OnDestroy() { engine::StopAllCoroutines(*this); }

engine::Routine moving_car_script::Advance() {
    co_await engine::NextFrame{};
    const int count = static_cast<int>(position.size());
    // A second check may have started another advance before this one ran.
    if (count == 0 || i >= count || target_transform.get() != position[static_cast<size_t>(i)].get()) co_return;
    // For a route A, B, C, arriving at C makes i 3: the list becomes C, B, A and i returns to 0.
    // The target is then C once more, where the car already stands, so a later check moves it on
    // to B.
    if (++i >= count) {
        i = 0;
        std::reverse(position.begin(), position.end());
    }
    target_transform = position[static_cast<size_t>(i)];
}
