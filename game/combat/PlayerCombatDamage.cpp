// PlayerCombat, damage side: the player's own blows landing at the striking frame, the
// enemies' blows arriving (block, flinch, the hit counter, the knock-down flight, lying
// and standing up) and the death of the fighter up to the announced loss.
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/EnemyRoster.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/IFighterHud.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/effects/CamShake.h"
#include "game/effects/CameraShakeEffect.h"
#include "game/effects/GlobalAudioPlayer.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
constexpr float kFlinchPush = 1.5f;
constexpr float kLossAnnounceDelay = 2.5f;
constexpr float kSlideBlendSpeed = 2.0f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

// --- The player's blows ------------------------------------------------------------------

void PlayerCombat::CheckForHit() {
    // The weapon side clears lastAttack when the weapon that owns the record breaks, so a striking
    // frame that comes after the break ends here.
    DamageObject* attack = lastAttack;
    if (!attack) return;
    OverlapAttackBox(*attack, lastAttackDirection);
    const bool boxEmpty = overlap_.empty();
    bool landed = false;
    struck_.clear();
    // The struck objects are held as Refs and looked up again one at a time, because an earlier
    // blow may have removed an object still waiting in the list.
    for (engine::Collider* c : overlap_) struck_.emplace_back(&c->gameObject());
    // One blow per collider: an enemy with two receiving colliders takes it twice.
    for (const engine::Ref<GameObject>& ref : struck_) {
        GameObject* other = ref.get();
        auto* receiver = other ? other->GetComponent<IDamagable<DamageObject>>() : nullptr;
        if (!receiver) continue;
        receiver->Hit(*attack);
        targetHit = true;
        landed = true;
    }
    if (landed && attack->animTrigger == "MAGICKICK") ShowMagicKickBurst();
    if (!boxEmpty) {
        if (lastAttackInput == "WeaponAttack" && targetHit && currentWeapon) currentWeapon->onHitSomething();
        return;
    }
    // Reached only when the box touched nothing at all; colliders without a receiver have already
    // led to the return above. A grab that closes on nothing also drops back to idle below.
    ReleaseStick();
    Can_Get_Hit = true;
    targetHit = false;
    if (attack->animTrigger == "GrabCombo" || attack->animTrigger == "GRABCOMBOGRAB") {
        ReleaseStick();
        SetState(U::IDLE);
        if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("idle_vusk");
    }
}

// --- Blows taken -------------------------------------------------------------------------

void PlayerCombat::Hit(DamageObject& d) {
    if (!Can_Get_Hit) return;
    Move_Enemy_Both_Sides();
    SetHitButtonsTouchable(true);
    if (State() == U::GRABCOMBO) return;
    // A blow within hitThreshold of the last counted one is dropped. Blocked blows return before
    // UpdateHitCounter, so they do not start this pause.
    if (engine::Time::time() < LastHitTime + hitThreshold || !InState(HitableStates)) return;

    // Drops calls still pending from the interrupted action, such as Ready or pickupItem; a
    // leftover Ready would otherwise fire in the middle of the reaction. Flinch schedules its own
    // Ready later, so this has to come first.
    engine::CancelInvoke(*this);
    // A sword swing or a one-button move (a boxing punch) cut short never reaches the frame
    // that allows the next one: left shut, the button would stay dead.
    CanAttackNext = true;
    CanAttack = true;
    ShakeCamera(0.1f);
    const bool attackerInFront = isFacingTarget(d.inflictor.get());
    // A block needs the DEFEND state, a blow without DefenceOverride, and an attacker in front
    // unless blockAttacksFromBehind is set. It costs no health and does not count towards a
    // knock-down.
    if (State() == U::DEFEND && !d.DefenceOverride && (attackerInFront || blockAttacksFromBehind)) {
        Defend(d);
        return;
    }
    UnitAnimator* bridge = animator.get();
    if (bridge) bridge->SetAnimatorBool("Defend", false);
    UpdateHitCounter();
    if (bridge) bridge->ShowHitEffect();
    if (HealthSystem* health = GetComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        // The "Death" message has already run.
        if (health->CurrentHp == 0) return;
    }
    // With knockdownHitCount at 3, counted blows 1 and 2 flinch and the third knocks down. A blow
    // taken in the air, or one marked knockDown, does so at once. The last two conditions override
    // all of that: a fighter already in KNOCKDOWN, or one with KnockDownAllowed off, can only
    // flinch.
    const bool flinch = (hitKnockDownCount < knockdownHitCount && IsGrounded() && !d.knockDown) ||
                        State() == U::KNOCKDOWN || !KnockDownAllowed;
    if (flinch) {
        Flinch(d, attackerInFront);
    } else {
        KnockDown(d);
    }
}

void PlayerCombat::Defend(DamageObject& d) {
    UnitAnimator* bridge = animator.get();
    if (bridge) bridge->ShowDefendEffect();
    PlayAtChest(defenceHitSFX);
    // The push is signed relative to the facing: negative drives the fighter backwards from an
    // attacker in front, positive drives it forwards from one behind.
    if (bridge) bridge->AddForce(isFacingTarget(d.inflictor.get()) ? -hitKnockBackForce : hitKnockBackForce);
}

void PlayerCombat::UpdateHitCounter() {
    const float now = engine::Time::time();
    // The window runs from the previous counted blow, not from the first. With a reset time of 2,
    // blows at 0, 1.5 and 3 seconds count 1, 2, 3, and one at 5.5 starts again at 1.
    hitKnockDownCount = now - LastHitTime < static_cast<float>(hitKnockDownResetTime) ? hitKnockDownCount + 1 : 1;
    LastHitTime = now;
}

void PlayerCombat::Flinch(DamageObject& d, bool attackerInFront) {
    static constexpr const char* kFlinches[] = {"Hit1", "Hit2"};
    UnitAnimator* bridge = animator.get();
    if (bridge) bridge->SetAnimatorTrigger(kFlinches[engine::Random::Index(2)]);
    // Old motion is cleared before the push is added; the other way round the push would be wiped
    // out. HIT is not among the default MovementStates, so PlayerMovement's physics step does not
    // overwrite it either.
    SetVelocity(glm::vec3(0.0f));
    SetState(U::HIT);
    if (bridge) bridge->AddForce(attackerInFront ? -kFlinchPush : kFlinchPush);
    PlayAtChest(d.hitSFX);
    PlayAtChest(hitVoiceSFX);
    engine::Invoke(*this, "Ready", hitRecoveryTime);
}

void PlayerCombat::KnockDown(DamageObject& d) {
    // Back to zero, so the next counted blow is number 1 even if it falls inside the reset window.
    hitKnockDownCount = 0;
    if (const engine::Camera* cam = engine::Camera::main()) {
        if (auto* rattle = cam->GetComponent<CameraShakeEffect>()) rattle->SetEnabled(true);
    }
    KnockDownSequence(d.inflictor.get());
    PlayAtChest(d.hitSFX);
    PlayAtChest(knockdownVoiceSFX);
}

void PlayerCombat::KnockDownSequence(GameObject* inflictor) {
    // A flight still running under this name is ended first, so two routines never steer the same
    // body. Both calls must use the same name.
    engine::StopCoroutine(*this, "KnockDownSequence");
    engine::StartCoroutine(*this, KnockDownRoutine(inflictor), "KnockDownSequence");
}

engine::Routine PlayerCombat::KnockDownRoutine(engine::Ref<GameObject> inflictor) {
    SetState(U::KNOCKDOWN);
    Move_Enemy_Both_Sides();
    if (UnitAnimator* bridge = animator.get()) engine::StopAllCoroutines(*bridge);
    co_await engine::WaitForFixedUpdate{};

    // Read only after the wait, through a Ref, since the attacker may be gone by then; in that
    // case the fighter faces Right. Outside Boxing, stick right moves towards negative world x, so
    // an attacker at greater x stands to the left and the fighter turns to face it.
    const GameObject* from = inflictor.get();
    const DIRECTION d = from && from->transform().position().x > transform().position().x ? DIRECTION::Left : DIRECTION::Right;
    Face(d);
    TurnToDir(d);
    if (PlayerMovement* movement = GetComponent<PlayerMovement>()) {
        // A blow can arrive in mid-jump. If the flag stayed set, PlayerMovement would run its Land
        // step as soon as this routine returns the fighter to IDLE.
        movement->jumpInProgress = false;
        movement->SetDirection(d);
    }
    const auto trigger = [this](const char* name) {
        if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger(name);
    };
    trigger("KnockDown_Up");

    // Thrown up and away from the attacker until the feet leave the ground.
    while (IsGrounded()) {
        // Written again on each physics step until the ground check fails, so KnockdownUpForce has
        // to be strong enough to lift the feet clear of it.
        SetVelocity({KnockbackForce * -static_cast<float>(Sign(d)), KnockdownUpForce, 0.0f});
        co_await engine::WaitForFixedUpdate{};
    }
    while (VerticalVelocity() >= 0.0f) co_await engine::WaitForFixedUpdate{};
    trigger("KnockDown_Down");
    while (!IsGrounded()) co_await engine::WaitForFixedUpdate{};

    trigger("KnockDown_End");
    ShakeCamera(0.3f);
    if (UnitAnimator* bridge = animator.get()) bridge->ShowDustEffectLand();
    GlobalAudioPlayer::PlaySFXAtPosition(dropSFX, transform().position());
    // The slide after landing dies out over about half a second.
    const engine::Rigidbody* body = rb.get();
    const glm::vec3 landing = body ? body->velocity() : glm::vec3(0.0f);
    for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() * kSlideBlendSpeed) {
        // Vertical speed is read afresh each frame, so only x and z fade from their landing
        // values: a landing speed of 4 along x is down to 3 at t = 0.25 and to 2 at t = 0.5. The
        // added gravity fades with them.
        const float vertical = VerticalVelocity();
        const glm::vec3 sliding{landing.x, vertical + engine::Physics::gravity().y * engine::Time::fixedDeltaTime(), landing.z};
        const glm::vec3 still{0.0f, vertical, 0.0f};
        SetVelocity(sliding + (still - sliding) * t);
        co_await engine::NextFrame{};
    }

    // The loop ends with t just short of 1 on its last pass, which leaves a little slide to
    // remove. The fighter then lies still in KNOCKDOWN for KnockdownTimeout.
    SetVelocity(glm::vec3(0.0f));
    co_await engine::WaitForSeconds{KnockdownTimeout};
    trigger("StandUp");
    SetState(U::STANDUP);
    co_await engine::WaitForSeconds{KnockdownStandUpTime};
    SetState(U::IDLE);
}

// --- Death -------------------------------------------------------------------------------

void PlayerCombat::Death() {
    if (isDead) return;
    for (const engine::Ref<GameObject>& head : HeadMeshes) {
        if (GameObject* h = head.get()) h->SetActive(true);
    }
    // Without the HUD's other camera the fighter keeps its own rather than leave the
    // screen without one.
    if (GameObject* own = MyCamera.get()) {
        const IFighterHud* hud = Hud();
        if (GameObject* other = hud ? hud->OtherCamera() : nullptr) {
            other->SetActive(true);
            own->SetActive(false);
        }
    }
    isDead = true;
    // Ends a knock-down in flight and a pending weapon break, and the CancelInvoke below drops a
    // waiting Ready, so nothing later puts the dead fighter back to IDLE. LevelFailRoutine must be
    // started after this, or it would be stopped too.
    engine::StopAllCoroutines(*this);
    UnitAnimator* bridge = animator.get();
    if (bridge) engine::StopAllCoroutines(*bridge);
    engine::CancelInvoke(*this);
    SetVelocity(glm::vec3(0.0f));
    PlayAtChest(deathVoiceSFX);
    if (bridge) bridge->SetAnimatorBool("Death", true);
    EnemyRoster::PlayerHasDied();
    EnemyRoster::DisableAllEnemyAIs();
    engine::StartCoroutine(*this, LevelFailRoutine(), "LevelFail");
}

engine::Routine PlayerCombat::LevelFailRoutine() {
    co_await engine::WaitForSeconds{kLossAnnounceDelay};
    make_game_fail();
}

void PlayerCombat::make_game_fail() {
    // The receiver is found by this string, so the name must match on the manager's side.
    if (GameObject* manager = game_manager_script.get()) manager->SendMessage("game_lost_called");
}

// --- Helpers -----------------------------------------------------------------------------

void PlayerCombat::ShakeCamera(float intensity) const {
    const engine::Camera* cam = engine::Camera::main();
    // Does nothing without a main camera or its CamShake. This is separate from the
    // CameraShakeEffect that KnockDown switches on.
    if (CamShake* shake = cam ? cam->GetComponent<CamShake>() : nullptr) shake->Shake(intensity);
}

void PlayerCombat::PlayAtChest(const std::string& sfx) const {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position() + kUp);
}

float PlayerCombat::VerticalVelocity() const {
    const engine::Rigidbody* body = rb.get();
    return body ? body->velocity().y : 0.0f;
}
