/*
 * Carries calls both ways between fighter logic and the animated child model. Going down, the
 * setters forward to the animator, and effects and pushes start from the model's position and
 * facing. Coming back, methods registered by name find the logic on the parent object at each
 * call, with isplayer choosing between PlayerCombat and ICombatEnemy. Awake sets isplayer and the
 * facing, so it has to run before those events. The push and the final blinking run as coroutines
 * over several steps or frames, so they hold Refs and test them again after each wait.
 */
#include "game/combat/UnitAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/combat/ICombatEnemy.h"
#include "game/combat/IProjectile.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/ProjectilePool.h"
#include "game/combat/ProjectileSpawnPos.h"
#include "game/combat/UnitState.h"
#include "game/effects/CamShake.h"
#include "game/effects/EffectPool.h"
#include "game/effects/GlobalAudioPlayer.h"

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Follows a quarter sine, fast at first and slow at the end: halfway, Sinerp(0, 1, 0.5) is already
// about 0.71.
float Sinerp(float a, float b, float x) { return Lerp(a, b, std::clamp(std::sin(x * glm::half_pi<float>()), 0.0f, 1.0f)); }
// The opposite curve, slow at first and fast at the end: Coserp(0, 1, 0.5) is only about 0.29.
float Coserp(float a, float b, float x) {
    return Lerp(a, b, std::clamp(1.0f - std::cos(x * glm::half_pi<float>()), 0.0f, 1.0f));
}
}  // namespace

ALLEY_TYPE(UnitAnimator)
void UnitAnimator::Describe(engine::Schema<UnitAnimator>& s) {
    s.field("currentDirection", &UnitAnimator::currentDirection)
        .field("DustEffectLand", &UnitAnimator::DustEffectLand)
        .field("DustEffectJump", &UnitAnimator::DustEffectJump)
        .field("HitEffect", &UnitAnimator::HitEffect)
        .field("DefendEffect", &UnitAnimator::DefendEffect)
        .field("animator", &UnitAnimator::animator)
        .field("isplayer", &UnitAnimator::isplayer)
        .field("Pos_For_Running_Kick", &UnitAnimator::Pos_For_Running_Kick);
    // Methods are found by these strings, so renaming one here breaks whatever calls it by the old
    // name.
    s.method("AddForce", &UnitAnimator::AddForce)
        .method("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand)
        .method("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump)
        .method("Check4Hit", &UnitAnimator::Check4Hit)
        .method("Ready", &UnitAnimator::Ready)
        .method("PlaySFX", &UnitAnimator::PlaySFX)
        .method("SpawnProjectile", &UnitAnimator::SpawnProjectile)
        .method("CamShake", &UnitAnimator::CamShake)
        .method("Set_Enemy_Pose_For_Magic_Kick", &UnitAnimator::Set_Enemy_Pose_For_Magic_Kick)
        .method("Reset_After_Magic_Kick", &UnitAnimator::Reset_After_Magic_Kick)
        .method("Set_Enemy_POs_Magic_Kick", &UnitAnimator::Set_Enemy_POs_Magic_Kick)
        .method("Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time", &UnitAnimator::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time)
        .method("Enable_Cameras", &UnitAnimator::Enable_Cameras)
        .method("OFF_ScondCamera", &UnitAnimator::OFF_ScondCamera)
        .method("Allow_Attack", &UnitAnimator::Allow_Attack);
}

void UnitAnimator::Awake() {
    // An animator that is already assigned is kept; only an empty reference is filled from this
    // object.
    if (!animator) animator = GetComponent<engine::Animator>();
    const engine::Transform* parent = transform().parent();
    // Overwrites any loaded value: the parent's tag alone decides, and a model without a parent
    // counts as an enemy.
    isplayer = parent && parent->gameObject().CompareTag("Player");
    currentDirection = DIRECTION::Right;
}

// This and the two setters below do nothing when there is no animator, so callers need no check.
void UnitAnimator::SetAnimatorTrigger(const std::string& triggerName) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool state) {
    if (engine::Animator* a = animator.get()) a->SetBool(name, state);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (engine::Animator* a = animator.get()) a->SetFloat(name, value);
}

// Only stores the facing; it does not rotate the model, and a push already running keeps its old
// direction.
void UnitAnimator::SetDirection(DIRECTION dir) { currentDirection = dir; }

void UnitAnimator::ShowHitEffect() { Spawn(HitEffect, 1.6f); }
void UnitAnimator::ShowDefendEffect() { Spawn(DefendEffect, 1.3f); }
void UnitAnimator::ShowDustEffectLand() { Spawn(DustEffectLand, 0.13f); }
void UnitAnimator::ShowDustEffectJump() { Spawn(DustEffectJump, 0.13f); }

// Shows the effect at the given height above the model's origin; an effect left unassigned is
// skipped.
void UnitAnimator::Spawn(const engine::Ref<engine::GameObject>& effect, float height) {
    const engine::GameObject* original = effect.get();
    if (!original) return;
    EffectPool::Show(*original, transform().position() + glm::vec3(0.0f, height, 0.0f));
}

void UnitAnimator::AddForce(float force) { engine::StartCoroutine(*this, Push(force), "AddForce"); }

void UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
    engine::StartCoroutine(*this, Flicker(delayBeforeStart), "FlickerCoroutine");
}

// The object that holds the fighter logic: the parent, or this object itself when it has no
// parent.
engine::GameObject& UnitAnimator::Fighter() const {
    engine::Transform* parent = transform().parent();
    return parent ? parent->gameObject() : gameObject();
}

engine::Routine UnitAnimator::Push(float force) {
    // Read once, so a turn during the push does not reverse it. Right is -1, so a force of 4
    // starts at x speed -4, and a force of -4 at +4.
    const float startDir = static_cast<float>(Sign(currentDirection));
    const engine::Ref<engine::Rigidbody> body = Fighter().GetComponent<engine::Rigidbody>();
    constexpr float kSpeed = 8.0f;
    // One speed per physics step: waiting for a frame as well would hold each speed for
    // a second step whenever a frame has at most one, and push about twice as far.
    for (float t = 0.0f; t < 1.0f; t += engine::Time::fixedDeltaTime() * kSpeed) {
        co_await engine::WaitForFixedUpdate{};
        // The body may have been destroyed during the wait, so the reference is resolved again on
        // each step.
        engine::Rigidbody* rb = body.get();
        if (!rb) co_return;
        const float vertical = rb->velocity().y;
        rb->SetVelocity({startDir * Lerp(force, vertical, Sinerp(0.0f, 1.0f, t)), 0.0f, 0.0f});
    }
}

engine::Routine UnitAnimator::Flicker(float delayBeforeStart) {
    co_await engine::WaitForSeconds{delayBeforeStart};
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Collected after the delay, so the list matches the model as it is when the blinking starts.
    // Refs are kept because renderers can go away between frames.
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
    const engine::Ref<engine::GameObject> fighter = &Fighter();
    if (!renderers.empty()) {
        // Half the frame time per pass makes the blinking last about two seconds, whatever the
        // frame rate.
        for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() * 0.5f) {
            // The rate climbs from 15 towards 35 along the slow-starting curve: at t = 0.5 it is
            // about 20.9. The sign of the sine then decides between shown and hidden.
            const float frequency = Lerp(15.0f, 35.0f, Coserp(0.0f, 1.0f, t));
            const bool shown = std::sin(frequency * engine::Time::time()) > 0.0f;
            for (const auto& r : renderers) {
                if (r) r->SetEnabled(shown);
            }
            co_await engine::NextFrame{};
        }
        // The last blink may have left the renderers on, so they are switched off before the
        // removal.
        for (const auto& r : renderers) {
            if (r) r->SetEnabled(false);
        }
    }
    // Reached without renderers too, in which case the fighter goes as soon as the delay ends.
    if (engine::GameObject* f = fighter.get()) engine::Destroy(f);
}

// --- Animation events --------------------------------------------------------------------

template <class T>
T* UnitAnimator::ParentFighter(const char* missing) const {
    // The name is added between the quote that ends `missing` and the closing quote, so each
    // message passed in must end with an open quote.
    engine::GameObject& fighter = Fighter();
    T* logic = fighter.GetComponent<T>();
    if (!logic) engine::Log::Info(std::string(missing) + fighter.name + "'.");
    return logic;
}

namespace {
constexpr const char* kNoPlayerCombat = "no player combat component found on gameObject '";
constexpr const char* kNoEnemyAI = "no enemy AI component found on gameObject '";
}  // namespace

// A player model without PlayerCombat logs and stops; it does not fall through to the enemy
// lookup.
void UnitAnimator::Check4Hit() {
    if (isplayer) {
        if (PlayerCombat* player = ParentFighter<PlayerCombat>(kNoPlayerCombat)) player->CheckForHit();
    } else if (ICombatEnemy* enemy = ParentFighter<ICombatEnemy>(kNoEnemyAI)) {
        enemy->HitFrame();
    }
}

void UnitAnimator::Ready() {
    if (!isplayer) {
        if (ICombatEnemy* enemy = ParentFighter<ICombatEnemy>(kNoEnemyAI)) enemy->MoveEnded();
        return;
    }
    // A player without a UnitState is not held back. Only GRABCOMBO blocks the call; the separate
    // GrabCombo value does not.
    const UnitState* state = Fighter().GetComponent<UnitState>();
    // A grab chain moves on through its scheduled steps only.
    if (state && state->currentState == UNITSTATE::GRABCOMBO) return;
    if (PlayerCombat* player = ParentFighter<PlayerCombat>(kNoPlayerCombat)) player->Ready();
}

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
}

namespace {
// The match is exact and case-sensitive; any other weapon name gives null, and nothing is
// launched.
const char* ProjectileResource(const std::string& weaponName) {
    if (weaponName == "Knife") return "ProjectileKnife";
    if (weaponName == "Rock") return "ProjectileStone";
    if (weaponName == "Gun") return "ProjectileBullet";
    return nullptr;
}
}  // namespace

void UnitAnimator::SpawnProjectile(const std::string&) {
    // Looked up directly instead of through ParentFighter, so an enemy playing this event logs
    // nothing.
    PlayerCombat* player = Fighter().GetComponent<PlayerCombat>();
    if (!player) return;
    // The launch point is chosen in rising priority: the fighter's own position, then
    // BulletSpawnPos, then a ProjectileSpawnPos marker under the weapon bone.
    glm::vec3 launch = player->BulletSpawnPos ? player->BulletSpawnPos->transform().position() : Fighter().transform().position();
    if (engine::Transform* bone = player->weaponBone.get()) {
        if (auto* marker = bone->gameObject().GetComponentInChildren<ProjectileSpawnPos>()) launch = marker->transform().position();
    }
    const Weapon* weapon = player->GetCurrentWeapon();
    const char* resource = weapon ? ProjectileResource(weapon->weaponName) : nullptr;
    if (!resource) return;
    // A missing resource is reported by the loader.
    const engine::GameObject* original = gameObject().world().scenes().Resource(resource);
    if (!original) return;
    engine::GameObject& shot = ProjectilePool::Launch(*original, launch);
    if (auto* projectile = shot.GetComponent<IProjectile>()) {
        // A pooled shot may still carry values from its last flight, so direction and damage are
        // set on every launch. The direction comes from the player logic, not from this object's
        // own currentDirection.
        projectile->SetDirection(player->currentDirection);
        projectile->SetDamage(weapon->damageObject);
    }
}

void UnitAnimator::CamShake(float intensity) {
    const engine::Camera* cam = engine::Camera::main();
    // The leading :: names the component type, which this method's own name hides inside the
    // class.
    if (::CamShake* shake = cam ? cam->GetComponent<::CamShake>() : nullptr) shake->Shake(intensity);
}

void UnitAnimator::Set_Enemy_Pose_For_Magic_Kick() {
    const engine::GameObject* enemy = engine::GameObject::FindWithTag("Enemy");
    ICombatEnemy* ai = enemy ? enemy->GetComponent<ICombatEnemy>() : nullptr;
    // Only the one object returned by the tag search is considered; if it is dead, no other enemy
    // is tried.
    if (!ai || ai->IsDead()) return;
    // The enemy gets the same facing as this model, not the opposite one.
    ai->TurnTo(currentDirection);
    if (UnitAnimator* bridge = ai->AnimatorBridge()) bridge->SetAnimatorTrigger("Grabed");
}

void UnitAnimator::Reset_After_Magic_Kick() {
    engine::GameObject& fighter = Fighter();
    PlayerCombat* player = fighter.GetComponent<PlayerCombat>();
    // Without PlayerCombat none of the resets below run, root motion included.
    if (!player) return;
    if (const UnitState* state = fighter.GetComponent<UnitState>()) {
        if (engine::Animator* a = state->Player_Animator.get()) a->applyRootMotion = false;
    }
    // Sent by name, so this code needs no knowledge of the HUD script's type.
    if (engine::GameObject* gui = player->ingame_gui_Script.get()) gui->SendMessage("Make_Ui_Buttons_True");
    player->ReleaseStick();
    player->Can_Get_Hit = true;
}

void UnitAnimator::Set_Enemy_POs_Magic_Kick() {
    if (PlayerCombat* player = ParentFighter<PlayerCombat>(kNoPlayerCombat)) player->Set_Enemy_POs_Magic_Kick();
}

void UnitAnimator::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time() {
    if (PlayerCombat* player = ParentFighter<PlayerCombat>(kNoPlayerCombat)) player->Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time();
}

void UnitAnimator::Enable_Cameras() {
    // Unlike ParentFighter, this search also climbs above the fighter, and finding nothing is not
    // logged.
    if (PlayerCombat* player = Fighter().GetComponentInParent<PlayerCombat>()) player->SetHitButtonsTouchable(false);
}

void UnitAnimator::OFF_ScondCamera() {
    if (PlayerCombat* player = Fighter().GetComponentInParent<PlayerCombat>()) player->SetHitButtonsTouchable(true);
}

// Both flags are raised together, and on the player only; an enemy playing this event is
// unaffected.
void UnitAnimator::Allow_Attack() {
    if (PlayerCombat* player = Fighter().GetComponentInParent<PlayerCombat>()) {
        player->CanAttack = true;
        player->CanAttackNext = true;
    }
}
