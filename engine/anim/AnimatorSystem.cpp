/*
 * Keeps a list of animators per world and steps it from the world's animate hook. Of finds or
 * creates the system, Add and Remove edit the list, and Advance walks it, putting off erasure so
 * that the list may change mid-walk.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The hook owns the system, so it lives and dies with the world's hooks; it is found
// again by its type.
struct AnimateHook {
    std::shared_ptr<AnimatorSystem> system;
    void operator()(float deltaTime) const { system->Advance(deltaTime); }
};
}  // namespace

AnimatorSystem& AnimatorSystem::Of(World& world) {
    auto& hooks = world.hooks().animate;
    for (auto& hook : hooks) {
        if (const AnimateHook* found = hook.target<AnimateHook>()) return *found->system;
    }
    AnimateHook hook{std::make_shared<AnimatorSystem>()};
    hooks.push_back(hook);
    return *hook.system;
}

void AnimatorSystem::Add(Animator& animator) { animators_.push_back(&animator); }

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing now would shift the later animators down and make the walk skip one; Advance sweeps
    // the nulls out afterwards.
    if (walking_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

void AnimatorSystem::Advance(float deltaTime) {
    walking_ = true;
    // Taken before the walk, so animators appended meanwhile wait; indexing also survives a
    // reallocation by Add.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Animator* a = animators_[i]) a->Advance(deltaTime);
    }
    walking_ = false;
    std::erase(animators_, nullptr);
}

size_t AnimatorSystem::count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
