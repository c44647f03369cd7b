#pragma once
// The bridge between a fighter's logic and the animated model in its child object:
// fighter code sets animator parameters and asks for effects and pushes through it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/combat/UnitEnums.h"

namespace engine {
class Animator;
}

class UnitAnimator : public engine::Behaviour {
    ALLEY_COMPONENT(UnitAnimator, Behaviour)

public:
    DIRECTION currentDirection = DIRECTION::Right;
    engine::Ref<engine::GameObject> DustEffectLand;
    engine::Ref<engine::GameObject> DustEffectJump;
    engine::Ref<engine::GameObject> HitEffect;
    engine::Ref<engine::GameObject> DefendEffect;
    engine::Ref<engine::Animator> animator;
    bool isplayer = false;
    engine::Ref<engine::GameObject> Pos_For_Running_Kick;

    // Finds the animator on this object, tells player from enemy, faces Right.
    void Awake() override;

    void SetAnimatorTrigger(const std::string& triggerName);
    void SetAnimatorBool(const std::string& name, bool state);
    void SetAnimatorFloat(const std::string& name, float value);
    void SetDirection(DIRECTION dir);

    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();

    // Pushes the fighter along its facing, easing the speed out over a few physics steps;
    // a negative force pushes it backwards.
    void AddForce(float force);
    // Blinks the fighter's renderers faster and faster, then removes the whole fighter.
    void FlickerCoroutine(float delayBeforeStart);

private:
    void Spawn(const engine::Ref<engine::GameObject>& effect, float height);
    engine::Routine Push(float force);
    engine::Routine Flicker(float delayBeforeStart);
    engine::GameObject& Fighter() const;
};
