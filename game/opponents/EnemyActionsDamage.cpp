// EnemyActions taking blows: what each kind of blow does on arrival (the grab chain holds,
// some blows cannot be blocked), the block, the hit streak, the flinch, the knock-down
// flight, lying, ground hits and standing up.
#include <algorithm>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/IGrabStick.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/effects/CamShake.h"
#include "game/effects/CameraShakeEffect.h"
#include "game/effects/EffectPool.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/opponents/CamSlowMotionDelay.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyManager.h"
#include "game/progression/game_data.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
// What a blow does besides the common hurt, by its clip name. A blow not listed is an
// ordinary one: blockable, a flinch or a knock-down.
struct BlowTraits {
    // Plain changes nothing before the common handling, Seize puts the enemy in the grab before
    // any damage is dealt, and HeldCombo may end the blow before it hurts.
    enum class Arrival { Plain, Seize, HeldCombo };
    Arrival arrival = Arrival::Plain;
    bool grab = false;              // a step of the grab chain: the chain plays its own clips
    bool unblockable = false;
    bool grabHit = false;           // the held enemy shows the grab-hit clip
    bool sparkAtKnee = false;       // a second spark where the attacker's knee struck
    bool endsGrabbing = false;      // the throw out of the grab: no new grab until standing
    bool givesButtonsBack = false;  // its knock-down hands the hit buttons back to the HUD
};

struct NamedBlow {
    std::string_view name;
    BlowTraits traits;
};

using Arrival = BlowTraits::Arrival;
// Names are matched exactly, case included, so a clip renamed in the animator without this table
// falls back to an ordinary, blockable blow.
constexpr NamedBlow kBlows[] = {
    {"GRABCOMBOGRAB", {.arrival = Arrival::Seize, .grab = true, .unblockable = true}},
    {"GrabCombo", {.arrival = Arrival::HeldCombo, .grab = true, .unblockable = true, .givesButtonsBack = true}},
    {"GRABCOMBOHIT1", {.grab = true, .unblockable = true, .grabHit = true}},
    {"GRABCOMBOHIT2", {.grab = true, .unblockable = true, .grabHit = true}},
    {"GRABCOMBOHIT3KNOCK", {.unblockable = true, .endsGrabbing = true}},
    {"MAGICKICK", {.unblockable = true}},
    {"RunningKick", {.sparkAtKnee = true}},
};

// The returned reference stays valid for good, because both the table and kOrdinary have static
// storage.
const BlowTraits& TraitsOf(std::string_view name) {
    static constexpr BlowTraits kOrdinary{};
    for (const NamedBlow& blow : kBlows) {
        if (blow.name == name) return blow.traits;
    }
    return kOrdinary;
}

}  // namespace

// Enable_Enemies must survive a blow, so it is scheduled again with the time it had left: due at
// 12.0 with the clock at 10.5, it runs in 1.5 seconds. An overdue call gets a delay of 0, and a
// negative enableEnemiesAt_ means none is pending.
void EnemyActions::CancelCalls() {
    engine::CancelInvoke(*this);
    if (enableEnemiesAt_ >= 0.0f) {
        engine::Invoke(*this, "Enable_Enemies", std::max(0.0f, enableEnemiesAt_ - engine::Time::time()));
    }
}

// The weapon's pending break is restarted in the same way, but its due time is on the real-time
// clock, so it must not be compared with Time::time().
void EnemyActions::StopRoutines() {
    engine::StopAllCoroutines(*this);
    if (breakWeaponAt_ >= 0.0f) destroyCurrentWeapon(std::max(0.0f, breakWeaponAt_ - engine::Time::realtimeSinceStartup()));
}

// Runs a blow through a fixed order: grab arrival, stopping what the enemy was doing, the block,
// the streak, the damage, then one reaction out of ground hit, knock-down, flinch or grab clip.
// Each early return skips all the later stages. The blow is taken by reference and its knockDown
// may be changed on the way.
void EnemyActions::Hit(DamageObject& d) {
    if (!InStates(HitableStates)) return;
    const BlowTraits& blow = TraitsOf(d.animTrigger);
    // This sets the state to GRABCOMBO, so the tests for a lying enemy further down no longer
    // apply to a seized one.
    if (blow.arrival == Arrival::Seize && !isDead) SeizeForGrab();
    if (blow.arrival == Arrival::HeldCombo && HoldForCombo(d)) return;
    // Returning before the cancelling below matters: a blow that cannot reach a lying enemy leaves
    // its knock-down routine running, and that routine is what stands it up again.
    if (enemyState == U::KNOCKDOWNGROUNDED && !d.isGroundAttack) return;

    // A Ready call or a knock-down routine left from an earlier blow would otherwise change the
    // state in the middle of this reaction.
    CancelCalls();
    StopRoutines();
    if (UnitAnimator* bridge = animator.get()) engine::StopAllCoroutines(*bridge);
    Move(glm::vec3(0.0f), 0.0f);
    lastAttackTime = engine::Time::time();

    if ((enemyState == U::GROUNDHIT || enemyState == U::KNOCKDOWNGROUNDED) && !d.isGroundAttack) return;

    // defendChance is a percentage. A blocked blow leaves before the streak and the damage, so it
    // costs no health and does not bring a knock-down nearer.
    if (!blow.unblockable && !d.DefenceOverride && InStates(defendableStates) &&
        static_cast<float>(engine::Random::Percent()) < defendChance) {
        Defend();
        return;
    }

    // This has to come before LastHitTime is overwritten below, since the streak is measured from
    // the previous blow.
    if (!game_data::InMode(GameMode::Boxing)) UpdateHitCounter();
    LastHitTime = engine::Time::time();

    // A streak, a blow taken in the air or the blow itself can ask for the knock-down. With
    // KnockDownHits at 3, the third quick hit fells the enemy and the streak starts again from 0.
    // An enemy already in flight is not launched by these rules.
    if ((hitKnockDownCount >= KnockDownHits || !IsGrounded() || d.knockDown) && enemyState != U::KNOCKDOWN) {
        hitKnockDownCount = 0;
        d.knockDown = true;
    }

    GameObject* attacker = d.inflictor.get();
    // A blow that takes the last health stops here, with no flinch or knock-down from this method.
    if (!Hurt(d, blow.sparkAtKnee)) return;

    // An enemy on the ground is neither turned nor thrown: it plays the ground hit and its lying
    // time starts over.
    if (enemyState == U::KNOCKDOWNGROUNDED) {
        StopRoutines();
        enemyState = U::GROUNDHIT;
        GroundHit();
        return;
    }

    // An attacker at x 5 against an enemy at x 3 gives Left; one at an equal or smaller x, or none
    // at all, gives Right.
    const bool attackerAhead = attacker && attacker->transform().position().x > transform().position().x;
    TurnToDir(attackerAhead ? DIRECTION::Left : DIRECTION::Right);

    if (d.knockDown) {
        if (Picked_Item) Leave_Item();
        const engine::Camera* cam = engine::Camera::main();
        if (CameraShakeEffect* rattle = cam ? cam->GetComponent<CameraShakeEffect>() : nullptr) rattle->SetEnabled(true);
        if (blow.givesButtonsBack) {
            if (GameObject* gui = ingameguiScript.get()) gui->SendMessage("Make_Ui_Buttons_True");
        }
        if (blow.endsGrabbing) Allowed_Grab = false;
        // The grab steps switch the AI off, so the knock-down that ends a grab has to switch it on
        // again.
        SetAIEnabled(true);
        KnockDownSequence(attacker);
        return;
    }

    // A step of the grab chain must not flinch, because the flinch would push the enemy away from
    // the grab point and schedule Ready in the middle of the hold.
    if (!blow.grab) {
        Flinch(attacker);
    } else if (blow.grabHit && !isDead) {
        SetAIEnabled(false);
        if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger("GRABHIT");
    }
}

void EnemyActions::SeizeForGrab() {
    SetJoystickGrabFlag(true);
    SetAIEnabled(false);
    PlaceAtGrabPoint();
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger("Grabed");
    enemyState = U::GRABCOMBO;
}

// Returns true when the blow ends here. The first GrabCombo only takes hold; the second to fourth
// return false and go on to do damage in Hit, and the fifth also asks for the knock-down. Any
// other count clears knockDown, though the streak test in Hit can set it again. The count and once
// are reset when the enemy lands.
bool EnemyActions::HoldForCombo(DamageObject& d) {
    count += 1;
    d.knockDown = count == 5;
    if (once) return false;
    if (GameObject* gui = ingameguiScript.get()) gui->SendMessage("Remove_Ui_Buttons");
    once = true;
    SetAIEnabled(false);
    PlaceAtGrabPoint();
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger("Grabed");
    return true;
}

// Returns false once the health reads 0, which stops Hit from reacting further. An enemy without a
// HealthSystem takes no damage and counts as alive.
bool EnemyActions::Hurt(const DamageObject& d, bool sparkAtKnee) {
    const glm::vec3 position = transform().position();
    GlobalAudioPlayer::PlaySFXAtPosition(d.hitSFX, position);
    const GameObject* attacker = d.inflictor.get();
    if (sparkAtKnee && attacker) {
        const PlayerCombat* fighter = attacker->GetComponent<PlayerCombat>();
        if (const GameObject* knee = fighter ? fighter->Knee_Point.get() : nullptr) {
            ShowHitEffectAtPosition(knee->transform().position(), d);
        }
    }
    // The spark sits at the enemy's x and z but at the attacker's height: an attacker at y 0.5
    // with collHeight 1.2 puts it at 1.7. Without an attacker the enemy's own height is the base.
    const float attackerHeight = attacker ? attacker->transform().position().y : position.y;
    ShowHitEffectAtPosition({position.x, attackerHeight + d.collHeight, position.z}, d);
    ShakeCamera(0.1f);
    if (d.slowMotionEffect) {
        const engine::Camera* cam = engine::Camera::main();
        if (CamSlowMotionDelay* slow = cam ? cam->GetComponent<CamSlowMotionDelay>() : nullptr) slow->StartSlowMotionDelay(0.5f);
    }
    HealthSystem* health = GetComponent<HealthSystem>();
    if (!health) return true;
    health->SubstractHealth(d.damage);
    return health->CurrentHp != 0;
}

// Picks Hit1 or Hit2 at random and schedules the return to Ready. A further blow cancels that call
// in Hit, so quick hits keep the enemy in HIT until hitRecoveryTime has passed since the last one.
void EnemyActions::Flinch(GameObject* attacker) {
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger("Hit" + std::to_string(engine::Random::IntInclusive(1, 2)));
    enemyState = U::HIT;
    LookAtTarget(attacker);
    if (UnitAnimator* bridge = animator.get()) bridge->AddForce(-KnockbackForce);
    if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(&gameObject());
    engine::Invoke(*this, "Ready", hitRecoveryTime);
}

void EnemyActions::Defend() {
    enemyState = U::DEFEND;
    UnitAnimator* bridge = animator.get();
    if (bridge) {
        bridge->ShowDefendEffect();
        bridge->SetAnimatorTrigger("Defend");
    }
    GlobalAudioPlayer::PlaySFX("DefendHit");
    if (bridge) bridge->SetDirection(currentDirection);
}

void EnemyActions::UpdateHitCounter() {
    const float now = engine::Time::time();
    if (now - LastHitTime < hitKnockDownResetTime) {
        hitKnockDownCount += 1;
    } else {
        hitKnockDownCount = 1;
    }
    LastHitTime = now;
}

void EnemyActions::ShowHitEffectAtPosition(const glm::vec3& pos, const DamageObject&) {
    if (const GameObject* spark = gameObject().world().scenes().Resource("hit-red-1")) {
        EffectPool::Show(*spark, pos);
    }
}

void EnemyActions::ShakeCamera(float intensity) {
    const engine::Camera* cam = engine::Camera::main();
    if (CamShake* shake = cam ? cam->GetComponent<CamShake>() : nullptr) shake->Shake(intensity);
}

IGrabStick* EnemyActions::Stick() const {
    const GameObject* stick = Joystick.get();
    return stick ? stick->GetComponentInChildren<IGrabStick>(true) : nullptr;
}

void EnemyActions::SetJoystickGrabFlag(bool stop) {
    if (IGrabStick* stick = Stick()) stick->StopForGrab(stop);
}

// If the player, its UnitState or the grab point is missing, the enemy stays where it is.
void EnemyActions::PlaceAtGrabPoint() {
    const GameObject* player = GameObject::FindWithTag("Player");
    const UnitState* state = player ? player->GetComponent<UnitState>() : nullptr;
    if (const GameObject* point = state ? state->point_for_Grab.get() : nullptr) {
        transform().SetPosition(point->transform().position());
    }
}

void EnemyActions::KnockDownSequence(GameObject* inflictor) {
    engine::StartCoroutine(*this, KnockDownRoutine(inflictor), "KnockDownSequence");
}

// Plays the whole fall as one routine: launch, rise, drop, landing slide, lying and standing up.
// The attacker is held as a Ref because it may be destroyed while the routine waits; it is
// resolved only after the first wait.
engine::Routine EnemyActions::KnockDownRoutine(engine::Ref<GameObject> inflictor) {
    enemyState = U::KNOCKDOWN;
    co_await engine::WaitForFixedUpdate{};

    if (IGrabStick* stick = Stick()) stick->ReleaseAfterGrab();
    const GameObject* from = inflictor.get();
    const DIRECTION dir = !from || from->transform().position().x > transform().position().x ? DIRECTION::Left : DIRECTION::Right;
    currentDirection = dir;
    if (UnitAnimator* bridge = animator.get()) bridge->SetDirection(dir);
    TurnToDir(dir);
    // The animator is looked up again for each trigger, since it may have gone during a wait.
    const auto trigger = [this](const char* name) {
        if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger(name);
    };
    trigger("KnockDown_Up");

    // Thrown up and away from the attacker until the feet leave the ground.
    const float away = -static_cast<float>(Sign(dir));
    while (IsGrounded()) {
        // The launch speed is set again on each physics step, so that contact with the ground
        // cannot use it up before take-off.
        SetVelocity({away * KnockbackForce, KnockdownUpForce, 0.0f});
        co_await engine::WaitForFixedUpdate{};
    }
    while (VerticalVelocity() >= 0.0f) co_await engine::WaitForFixedUpdate{};
    trigger("KnockDown_Down");
    while (!IsGrounded()) co_await engine::WaitForFixedUpdate{};

    trigger("KnockDown_End");
    GlobalAudioPlayer::PlaySFXAtPosition("Drop", transform().position());
    UnitAnimator* bridge = animator.get();
    if (bridge) bridge->SetAnimatorFloat("MovementSpeed", 0.0f);
    ShowLandingDust();
    enemyState = U::KNOCKDOWNGROUNDED;
    Move(glm::vec3(0.0f), 0.0f);
    ShakeCamera(0.3f);
    ShowLandingDust();
    // Landing closes the grab combo, so the next GrabCombo takes hold afresh and counts from 1.
    count = 0;
    once = false;

    // Slide out the landing speed over half a second.
    const float step = engine::Time::fixedDeltaTime();
    const glm::vec3 landing = rb ? rb->velocity() : glm::vec3(0.0f);
    // t grows by twice the step: at 0.02 seconds a step it gains 0.04, about 25 steps for the half
    // second. A landing speed of 4 along x is down to 2 at t 0.5. The vertical part starts with
    // one step of gravity added and fades to the current fall speed.
    for (float t = 0.0f; t < 1.0f; t += step * 2.0f) {
        const float vertical = VerticalVelocity();
        const glm::vec3 from3{landing.x, vertical + engine::Physics::gravity().y * step, landing.z};
        const glm::vec3 to3{0.0f, vertical, 0.0f};
        SetVelocity(from3 + (to3 - from3) * t);
        co_await engine::WaitForFixedUpdate{};
    }

    Move(glm::vec3(0.0f), 0.0f);
    // The state remains KNOCKDOWNGROUNDED through this wait and the stand-up clip, so a ground
    // attack can still land; Hit then stops this routine.
    co_await engine::WaitForSeconds{KnockdownTimeout};
    trigger("StandUp");
    Allowed_Grab = true;
    co_await engine::WaitForSeconds{standUpTime};
    enemyState = U::STANDUP;
    // standUpTime is spent twice, once before STANDUP and once before Ready: at 1 second, Ready
    // comes 2 seconds after the StandUp trigger.
    engine::Invoke(*this, "Ready", standUpTime);
}

void EnemyActions::ShowLandingDust() {
    if (UnitAnimator* bridge = animator.get()) bridge->ShowDustEffectLand();
}

void EnemyActions::GroundHit() { engine::StartCoroutine(*this, GroundHitRoutine(), "GroundHit"); }

// Takes over from the knock-down routine that Hit has stopped, so it must do its own lying wait,
// StandUp clip and Ready call.
engine::Routine EnemyActions::GroundHitRoutine() {
    CancelCalls();
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyGroundPunchHit", transform().position());
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger("GroundHit");
    co_await engine::WaitForSeconds{KnockdownTimeout};
    // Read after the wait because the enemy may have died while lying; a dead one does not play
    // the StandUp clip.
    if (!isDead) {
        if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger("StandUp");
    }
    engine::Invoke(*this, "Ready", standUpTime);
}
