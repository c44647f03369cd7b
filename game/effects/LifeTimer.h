#pragma once
// The end of an object's timed life: a plain object is destroyed when it falls due; a
// pooled one is only marked due, so its owner can hand it back to its pool instead.
#include "engine/core/GameObject.h"

class LifeTimer {
public:
    // From now, seconds long; pooled objects are checked by Due, others destroyed then.
    void Arm(engine::GameObject& object, float seconds, bool pooled);
    void Disarm() { due_ = -1.0; }
    // True once, in the first frame a pooled object's life has ended.
    bool Due(const engine::GameObject& object);

private:
    double due_ = -1.0;  // scaled time; negative when none is due
};
