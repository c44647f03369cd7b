#pragma once
// A practice dummy: every blow makes it sway, sound and puff, and knocks it back along the
// street away from the attacker by the blow's knockBackForce.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamagable.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class TrainingDummy : public engine::Behaviour, public IDamagable<DamageObject> {
    ALLEY_COMPONENT(TrainingDummy, Behaviour)

public:
    std::string HitSound;
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;
    engine::Ref<engine::Animator> animator;
    glm::vec3 addForce{0.0f};

    // Finds its animator.
    void Start() override;
    // Gives the body a pending knock-back once.
    void FixedUpdate() override;

    void Hit(DamageObject& d) override;
};
