#pragma once
// Advances every enabled animator of a world once a frame, from the world's animate step
// (after Update, Invokes and routines; before LateUpdate), in the order they were enabled.
#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class World;

class AnimatorSystem {
public:
    // The world's system, hooked into its animate step on first use.
    static AnimatorSystem& Of(World& world);

    void Add(Animator& animator);
    // Safe during Advance: the removed animator is skipped from then on.
    void Remove(Animator& animator);
    // Animators enabled during Advance start on the next frame.
    void Advance(float deltaTime);
    size_t count() const;

private:
    std::vector<Animator*> animators_;  // null where removed during a walk
    bool walking_ = false;
};

}  // namespace engine
