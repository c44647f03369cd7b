#pragma once
// The bridge between a fighter's logic and the animated model in its child object:
// fighter code sets animator parameters and asks for effects and pushes through it, and
// the clips' events at their frames (the strike, the end of a block, a whoosh) come back
// through it to the fighter logic of the parent, looked up at the moment of each call.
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

    // Animation events.
    // The striking frame: the parent fighter's hit check.
    void Check4Hit();
    // The end of a move: the parent fighter returns to ready (not while the player grabs).
    void Ready();
    void PlaySFX(const std::string& sfxName);
    // The player's throw or shot: launches the projectile of the carried weapon (the kind
    // follows the weapon; the argument is not used). Does nothing on an enemy.
    void SpawnProjectile(const std::string& unused);
    void CamShake(float intensity);
    // The magic kick turns the first enemy to the player's facing and poses it grabbed.
    void Set_Enemy_Pose_For_Magic_Kick();
    // The end of the magic kick and the power kick: root motion off, HUD buttons back,
    // the stick free and the player hittable again.
    void Reset_After_Magic_Kick();
    // The magic kick's clean-up and the grab chain's stall watch, on the player fighter.
    void Set_Enemy_POs_Magic_Kick();
    void Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time();
    // The player's hit and defend buttons ignore touches / take them again.
    void Enable_Cameras();
    void OFF_ScondCamera();
    // The one-button attack, boxing punches and swords may start their next move.
    void Allow_Attack();

private:
    void Spawn(const engine::Ref<engine::GameObject>& effect, float height);
    engine::Routine Push(float force);
    engine::Routine Flicker(float delayBeforeStart);
    engine::GameObject& Fighter() const;
    // The fighter logic of the parent; when the parent has none, logs `missing` with its name,
    // so a broken prefab shows in the log instead of as a silent animation.
    template <class T>
    T* ParentFighter(const char* missing) const;
};
