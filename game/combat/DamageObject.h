#pragma once
// One blow: the animation it plays, what it does to the receiver and where its hit box
// lies. Attackers keep a pointer to the record in use and hand that same record to every
// target, so a flag a receiver changes stays on the attacker's record.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimClip;
class GameObject;
}  // namespace engine

struct DamageObject {
    ALLEY_RECORD(DamageObject)

    // Scene files build records without arguments; those read as damage 0 and no inflictor.
    DamageObject(int damage = 0, engine::Ref<engine::GameObject> inflictor = {});

    std::string animTrigger;
    int damage = 0;
    float duration = 1.0f;
    float comboResetTime = 0.5f;
    float forwardForce = 0.0f;
    float knockBackForce = 0.0f;
    std::string hitSFX;
    bool knockDown = false;
    bool slowMotionEffect = false;
    bool DefenceOverride = false;
    bool Zoom = false;
    bool isGroundAttack = false;
    std::shared_ptr<engine::AnimClip> animationClip;
    float animationSpeed = 1.0f;
    float CollSize = 0.0f;
    float collDistance = 0.0f;
    float collHeight = 0.0f;
    float hitTime = 0.0f;
    engine::Ref<engine::GameObject> inflictor;
};
