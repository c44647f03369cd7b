// EnemyActions acting: set-up, the per-enemy variation, facing, the attack list with its
// hit check, and the carried weapon thrown, dropped and broken.
#include "game/opponents/EnemyActions.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/combat/Weapon.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/opponents/EnemyManager.h"
#include "game/opponents/LevelHud.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
// Any other value, should one be stored in a DIRECTION, makes TurnToDir leave the rotation as it
// is.
bool IsFacing(DIRECTION dir) { return dir == DIRECTION::Left || dir == DIRECTION::Right; }

// The corners of the object's drawn box, in its own space: the hull of a dropped blade.
std::vector<glm::vec3> HullPoints(const GameObject& blade) {
    // The box is read from a Renderer on the object itself; without one a default Bounds goes on
    // to the check for an empty box.
    const engine::Renderer* drawn = blade.GetComponent<engine::Renderer>();
    engine::Bounds box = drawn ? drawn->localBounds() : engine::Bounds{};
    // A box whose two corners coincide would give eight equal points and a hull with no volume, so
    // a cube 0.1 across, centred on the object's origin, replaces it.
    if (box.min == box.max) box = {glm::vec3(-0.05f), glm::vec3(0.05f)};
    std::vector<glm::vec3> corners;
    // The three low bits of i pick max or min for x, y and z, which reaches each corner once: i =
    // 5 (binary 101) gives max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        corners.emplace_back(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
    }
    return corners;
}

// The look direction of a fighter facing dir along the street.
glm::vec3 FacingVector(DIRECTION dir) { return {0.0f, 0.0f, -static_cast<float>(Sign(dir))}; }
}  // namespace

ALLEY_TYPE(EnemyActions)
void EnemyActions::Describe(engine::Schema<EnemyActions>& s) {
    using E = EnemyActions;
    // Ready, Enable_Enemies and Destroy_Weapon are also passed as text to engine::Invoke below, so
    // renaming one of them means changing those strings too. lastAttack is not listed: it is a
    // plain pointer into AttackList or the carried weapon, set anew by each attack.
    s.field("target", &E::target)
        .field("animator", &E::animator)
        .field("GFX", &E::GFX)
        .field("rb", &E::rb)
        .field("capsule", &E::capsule)
        .field("AttackList", &E::AttackList)
        .field("PickRandomAttack", &E::PickRandomAttack)
        .field("hitZRange", &E::hitZRange, engine::NumberRange::AtLeast(0))
        .field("defendChance", &E::defendChance, engine::NumberRange::Between(0, 100))
        .field("hitRecoveryTime", &E::hitRecoveryTime, engine::NumberRange::AtLeast(0))
        .field("standUpTime", &E::standUpTime, engine::NumberRange::AtLeast(0))
        .field("canDefendDuringAttack", &E::canDefendDuringAttack)
        .field("AttackPlayerAirborne", &E::AttackPlayerAirborne)
        .field("AttackCounter", &E::AttackCounter, engine::NumberRange::AtLeast(0))
        .field("canHitEnemies", &E::canHitEnemies)
        .field("canHitDestroyableObjects", &E::canHitDestroyableObjects)
        .field("lastAttackTime", &E::lastAttackTime)
        .field("pickARandomName", &E::pickARandomName)
        .field("enemyNamesList", &E::enemyNamesList)
        .field("enemyName", &E::enemyName)
        .field("attackRangeDistance", &E::attackRangeDistance, engine::NumberRange::AtLeast(0))
        .field("closeRangeDistance", &E::closeRangeDistance, engine::NumberRange::AtLeast(0))
        .field("midRangeDistance", &E::midRangeDistance, engine::NumberRange::AtLeast(0))
        .field("farRangeDistance", &E::farRangeDistance, engine::NumberRange::AtLeast(0))
        .field("RangeMarging", &E::RangeMarging, engine::NumberRange::AtLeast(0))
        .field("walkSpeed", &E::walkSpeed, engine::NumberRange::AtLeast(0))
        .field("walkBackwardSpeed", &E::walkBackwardSpeed, engine::NumberRange::AtLeast(0))
        .field("sightDistance", &E::sightDistance, engine::NumberRange::AtLeast(0))
        .field("attackInterval", &E::attackInterval, engine::NumberRange::AtLeast(0))
        .field("rotationSpeed", &E::rotationSpeed, engine::NumberRange::AtLeast(0))
        .field("lookaheadDistance", &E::lookaheadDistance, engine::NumberRange::AtLeast(0))
        .field("ignoreCliffs", &E::ignoreCliffs)
        .field("KnockdownTimeout", &E::KnockdownTimeout, engine::NumberRange::AtLeast(0))
        .field("KnockdownUpForce", &E::KnockdownUpForce)
        .field("KnockbackForce", &E::KnockbackForce)
        .field("HitLayerMask", &E::HitLayerMask)
        .field("CollisionLayer", &E::CollisionLayer)
        .field("PropLayer", &E::PropLayer)
        .field("randomizeValues", &E::randomizeValues)
        .field("zSpreadMultiplier", &E::zSpreadMultiplier, engine::NumberRange::AtLeast(0))
        .field("range", &E::range)
        .field("enemyTactic", &E::enemyTactic)
        .field("enemyState", &E::enemyState)
        .field("currentDirection", &E::currentDirection)
        .field("targetSpotted", &E::targetSpotted)
        .field("cliffSpotted", &E::cliffSpotted)
        .field("wallspotted", &E::wallspotted)
        .field("isGrounded", &E::isGrounded)
        .field("isDead", &E::isDead)
        .field("moveDirection", &E::moveDirection)
        .field("distance", &E::distance, engine::NumberRange::AtLeast(0))
        .field("fixedVelocity", &E::fixedVelocity)
        .field("updateVelocity", &E::updateVelocity)
        .field("Picked_Item", &E::Picked_Item)
        .field("NoMovementStates", &E::NoMovementStates)
        .field("HitableStates", &E::HitableStates)
        .field("ZSpread", &E::ZSpread, engine::NumberRange::AtLeast(0))
        .field("distanceToTarget", &E::distanceToTarget)
        .field("defendableStates", &E::defendableStates)
        .field("ingameguiScript", &E::ingameguiScript)
        .field("Joystick", &E::Joystick)
        .field("Hard_Knockdown", &E::Hard_Knockdown)
        .field("Min_Distance_For_KnockDown", &E::Min_Distance_For_KnockDown, engine::NumberRange::AtLeast(0))
        .field("once", &E::once)
        .field("count", &E::count, engine::NumberRange::AtLeast(0))
        .field("Allowed_Grab", &E::Allowed_Grab)
        .field("Min_Distance_To_MoveBack", &E::Min_Distance_To_MoveBack, engine::NumberRange::AtLeast(0))
        .field("min_Move_Pos_Obj", &E::min_Move_Pos_Obj)
        .field("hitKnockDownCount", &E::hitKnockDownCount, engine::NumberRange::AtLeast(0))
        .field("hitKnockDownResetTime", &E::hitKnockDownResetTime, engine::NumberRange::AtLeast(0))
        .field("LastHitTime", &E::LastHitTime)
        .field("KnockDownHits", &E::KnockDownHits, engine::NumberRange::AtLeast(0))
        .method("Ready", &E::Ready)
        .method("ATTACK", &E::ATTACK)
        .method("CheckForHit", &E::CheckForHit)
        .method("Defend", &E::Defend)
        .method("GroundHit", &E::GroundHit)
        .method("KnockDownSequence", &E::KnockDownSequence)
        .method("Throw_Weapon", &E::Throw_Weapon)
        .method("Enable_Enemies", &E::Enable_Enemies)
        .method("destroyCurrentWeapon", &E::destroyCurrentWeapon)
        .method("Leave_Item", &E::Leave_Item)
        .method("Destroy_Weapon", &E::Destroy_Weapon)
        .method("DestroyUnit", &E::DestroyUnit);
}

// The lists are looked up through InStates. NoMovementStates makes Move stop the body; a state may
// stand in several lists, as ATTACK does, which stops walking but is still hitable. DEATH,
// GROUNDHIT and KNOCKDOWNGROUNDED are left out of HitableStates. OnStart may add ATTACK to
// defendableStates.
EnemyActions::EnemyActions()
    : NoMovementStates{U::DEATH, U::ATTACK, U::DEFEND, U::GROUNDHIT, U::HIT, U::KNOCKDOWNGROUNDED, U::STANDUP},
      HitableStates{U::ATTACK, U::DEFEND, U::HIT, U::IDLE, U::KICK, U::PUNCH, U::STANDUP, U::WALK},
      defendableStates{U::IDLE, U::WALK, U::DEFEND} {}

// ---- Set-up ----

void EnemyActions::OnStart() {
    // Room for a crowded blow from the start, so the first one in a fight allocates nothing.
    overlap_.reserve(kBlowRoom);
    struck_.reserve(kBlowRoom);
    // The stick is a field of the HUD component; without a HUD (or a stick on it) it stays
    // unset and the grab and knock-down flags of the stick are skipped.
    ingameguiScript = GameObject::FindWithTag("ingamegui");
    if (const GameObject* hud = ingameguiScript.get()) {
        if (const LevelHud* gui = hud->GetComponent<LevelHud>()) Joystick = gui->StickRing();
    }
    // Replaces an enemyName set beforehand, even with an empty string when there is no list to
    // draw from.
    if (pickARandomName) enemyName = GetRandomName();
    // A target assigned beforehand is kept; the tag search only fills an empty one. It has to come
    // before the next step, which reads the target's UnitState.
    if (!target) target = GameObject::FindWithTag("Player");
    if (const GameObject* t = target.get()) {
        if (const UnitState* state = t->GetComponent<UnitState>()) min_Move_Pos_Obj = state->move_Position;
    }
    EnemyManager::getActiveEnemies();
    if (canDefendDuringAttack) defendableStates.push_back(U::ATTACK);
    // The mask is assigned, not extended, so a HitLayerMask value set earlier is lost here. The
    // two flags then add their layers, and changing a flag after this point has no effect on the
    // mask.
    HitLayerMask.value = engine::Layers::GetMask({"Player"});
    if (canHitEnemies) HitLayerMask.value |= engine::Layers::GetMask({"Enemy"});
    if (canHitDestroyableObjects) HitLayerMask.value |= engine::Layers::GetMask({"DestroyableObject"});
}

// Scales the current values in place, so it belongs once per enemy: a second call would multiply
// the spread, from 0.8 to 1.2 into 0.64 to 1.44.
void EnemyActions::SetRandomValues() {
    using engine::Random;
    // With the default of 1.95 the walk speed ends between 1.56 and 2.34.
    walkSpeed *= Random::FloatInclusive(0.8f, 1.2f);
    walkBackwardSpeed *= Random::FloatInclusive(0.8f, 1.2f);
    KnockdownUpForce *= Random::FloatInclusive(0.8f, 1.2f);
    // The default interval of 1.2 seconds ends between 0.84 and 1.8, so enemies that start
    // together drift out of step.
    attackInterval *= Random::FloatInclusive(0.7f, 1.5f);
    KnockdownTimeout *= Random::FloatInclusive(0.7f, 1.5f);
    KnockbackForce *= Random::FloatInclusive(0.7f, 1.5f);
}

// Splits the list into lines and draws until a line with text comes up. A name listed twice is
// twice as likely; a missing list gives an empty name.
std::string EnemyActions::GetRandomName() {
    const TextAsset* list = enemyNamesList.get();
    if (!list) return "";
    std::vector<std::string> lines;
    std::string line;
    for (const char c : list->text) {
        // Both characters end a line, so a "\r\n" ending leaves an empty line after each name. The
        // draw below skips those.
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last name that has no line break after it, and guarantees at least one entry, so
    // Index is never asked to choose from zero.
    lines.push_back(line);
    // The limit ends the search in a list of nothing but blank lines, which would otherwise loop
    // for ever.
    for (int draw = 0; draw < 100; ++draw) {
        const std::string& name = lines[engine::Random::Index(static_cast<int>(lines.size()))];
        if (!name.empty()) return name;
    }
    return "";
}

// ---- Body and facing ----

bool EnemyActions::InStates(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), enemyState) != states.end();
}

// Without a body it reports 0, so Move then starts from gravity's share alone.
float EnemyActions::VerticalVelocity() const {
    const engine::Rigidbody* body = rb.get();
    return body ? body->velocity().y : 0.0f;
}

// Move and SetVelocity only store a velocity and raise updateVelocity; this step applies it. If
// several orders come before one physics step, the last one wins, and with no new order the body
// keeps the velocity physics gives it.
void EnemyActions::OnFixedUpdate() {
    if (!updateVelocity) return;
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(fixedVelocity);
    updateVelocity = false;
}

// When the clip moves the model by root motion, the model drifts from its parent. The drift is
// handed to the enemy's own transform so that body and picture stay together.
void EnemyActions::OnLateUpdate() {
    GameObject* model = GFX.get();
    const UnitAnimator* bridge = animator.get();
    const engine::Animator* anim = bridge ? bridge->animator.get() : nullptr;
    if (!model || !anim || !anim->applyRootMotion) return;
    const glm::vec3 offset = model->transform().localPosition();
    if (offset == glm::vec3(0.0f)) return;
    // The model goes back to the origin before the enemy moves; left in place, the same offset
    // would be added again next frame.
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    transform().Translate(offset * static_cast<float>(Sign(currentDirection)));
}

// Only x and z of the vector count; its y is ignored. In one of the NoMovementStates the whole
// velocity becomes zero, the vertical part included, so callers must set enemyState before
// calling.
void EnemyActions::Move(const glm::vec3& vector, float speed) {
    if (InStates(NoMovementStates)) {
        fixedVelocity = glm::vec3(0.0f);
    } else {
        // The order replaces the body's whole velocity, so the fall is carried over with one step
        // of gravity added. Falling at -2 with gravity -9.81 and a step of 0.02 gives -2.196.
        const float vertical = VerticalVelocity() + engine::Physics::gravity().y * engine::Time::fixedDeltaTime();
        fixedVelocity = {vector.x * speed, vertical, vector.z * speed};
    }
    updateVelocity = true;
}

// Unlike Move it checks no state and adds no gravity, so the given velocity reaches the body as it
// is, even in a state that forbids walking.
void EnemyActions::SetVelocity(const glm::vec3& v) {
    fixedVelocity = v;
    updateVelocity = true;
}

void EnemyActions::LookAtTarget(GameObject* t) {
    if (!t) return;
    // Right stands for a target at smaller x; a target at exactly the same x counts as Left.
    currentDirection = t->transform().position().x < transform().position().x ? DIRECTION::Right : DIRECTION::Left;
    if (UnitAnimator* bridge = animator.get()) bridge->SetDirection(currentDirection);
    // Turn about the vertical axis only, by at most rotationSpeed radians a second.
    const glm::vec3 from = transform().forward();
    const glm::vec3 to = FacingVector(currentDirection);
    const float fromYaw = std::atan2(from.x, from.z);
    float turn = std::atan2(to.x, to.z) - fromYaw;
    // Wraps the difference into half a turn either way, so the enemy takes the short way round:
    // from 170 to -170 degrees the raw -340 becomes 20.
    turn = std::remainder(turn, glm::two_pi<float>());
    // At the default 15 radians a second, a frame of 1/60 second allows 0.25 radians, about 14
    // degrees.
    const float maxTurn = rotationSpeed * engine::Time::deltaTime();
    turn = std::clamp(turn, -maxTurn, maxTurn);
    // The rotation is rebuilt from the yaw alone, which also removes any tilt the enemy had.
    transform().SetRotation(glm::angleAxis(fromYaw + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Turns at once, without the speed limit of LookAtTarget, and leaves currentDirection unchanged.
void EnemyActions::TurnToDir(DIRECTION dir) {
    if (IsFacing(dir)) transform().LookAlong(FacingVector(dir));
}

void EnemyActions::Ready() {
    // ATTACK raised knockDown on the list entry itself, so it is lowered again here, or the entry
    // would knock down at every later use. Hard_Knockdown is raised only for entries that lacked
    // the flag, so an attack that knocks down by design keeps it.
    if (Hard_Knockdown) {
        if (lastAttack) lastAttack->knockDown = false;
        Hard_Knockdown = false;
    }
    // Must come before the Move below: in IDLE that call keeps the vertical speed, while in ATTACK
    // it would stop a fall in mid-air.
    enemyState = U::IDLE;
    if (UnitAnimator* bridge = animator.get()) {
        bridge->SetAnimatorTrigger("Idle");
        bridge->SetAnimatorFloat("MovementSpeed", 0.0f);
    }
    Move(glm::vec3(0.0f), 0.0f);
}

// ---- Attacks ----

bool EnemyActions::TargetJumping() const {
    const GameObject* t = target.get();
    const PlayerMovement* movement = t ? t->GetComponent<PlayerMovement>() : nullptr;
    return movement && movement->jumpInProgress;
}

// Starts one attack: stop, face the target, choose an entry, trigger its clip. The blow itself
// lands later, when CheckForHit reads lastAttack at the striking frame, and Ready ends the attack
// after the entry's duration.
void EnemyActions::ATTACK() {
    // Leaves before anything is changed, so state, counter and lastAttackTime stay as they were.
    if (!AttackPlayerAirborne && TargetJumping()) return;
    // An enemy with no attacks has nothing to start.
    if (AttackList.empty()) return;
    enemyState = U::ATTACK;
    Move(glm::vec3(0.0f), 0.0f);
    LookAtTarget(target.get());
    // LookAtTarget picks the side but may turn only part of the way in one frame; this completes
    // the turn.
    TurnToDir(currentDirection);
    const int attacks = static_cast<int>(AttackList.size());
    if (PickRandomAttack) AttackCounter = engine::Random::Index(attacks);
    // Guards the index against a stored counter that does not fit the list, for example 4 with
    // three attacks, which restarts at 0.
    if (AttackCounter < 0 || AttackCounter >= attacks) AttackCounter = 0;
    DamageObject& a = AttackList[AttackCounter];
    if (const GameObject* t = target.get()) {
        // Only the distance along x counts, not depth. With Min_Distance_For_KnockDown at its
        // default 0 the test below cannot succeed, so close attacks are not turned into
        // knock-downs.
        const float dx = std::abs(t->transform().position().x - transform().position().x);
        if (dx < Min_Distance_For_KnockDown && !a.knockDown) {
            a.knockDown = true;
            Hard_Knockdown = true;
        }
    }
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger(a.animTrigger);
    // Points into AttackList, so the list must not grow or shrink while this attack can still
    // strike.
    lastAttack = &a;
    a.inflictor = &gameObject();
    lastAttackTime = engine::Time::time();
    // The counter moves on after the entry was taken and wraps round: three attacks run 0, 1, 2,
    // 0.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % attacks;
    engine::Invoke(*this, "Ready", a.duration);
}

void EnemyActions::CheckForHit() {
    // Held in a local so everyone struck by this blow gets the same record, even if a receiver's
    // reaction changes lastAttack.
    DamageObject* attack = lastAttack;
    if (!attack) return;
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, attack->collHeight, 0.0f) +
                             glm::vec3(attack->collDistance * static_cast<float>(Sign(currentDirection)), 0.0f, 0.0f);
    // The box call takes half sizes: a hitZRange of 2 reaches 1 to each side in depth. The
    // identity rotation below keeps the box square to the world however the enemy is turned.
    const glm::vec3 half{attack->CollSize * 0.5f, attack->CollSize * 0.5f, hitZRange * 0.5f};
    engine::Physics::OverlapBoxNonAlloc(centre, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), overlap_, HitLayerMask.value);
    struck_.clear();
    // The struck objects are noted as Refs before the first blow lands, because a Hit may remove
    // an object that comes later in the list; the null check in the loop skips it.
    for (engine::Collider* c : overlap_) struck_.emplace_back(&c->gameObject());
    for (const auto& ref : struck_) {
        GameObject* other = ref.get();
        if (!other) continue;
        auto* receiver = other->GetComponent<IDamagable<DamageObject>>();
        // With canHitEnemies the mask covers the Enemy layer, so the enemy's own collider can be
        // in the box and it must not strike itself.
        if (receiver && receiver != static_cast<IDamagable<DamageObject>*>(this)) receiver->Hit(*attack);
    }
}

// ---- Carried weapons ----

void EnemyActions::SetAIOfAllEnemies(bool on) {
    // Goes by tag, so the calling enemy is switched too if it carries the "Enemy" tag. Tagged
    // objects without this component are skipped.
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
        if (EnemyActions* e = enemy->GetComponent<EnemyActions>()) e->SetAIEnabled(on);
    }
}

// Halts the enemies' AI, makes the carried weapon's record the current attack and schedules what
// follows: Ready, the break of a used-up weapon and the wake-up. Without a weapon the halt and the
// wake-up still happen.
void EnemyActions::Throw_Weapon() {
    SetAIOfAllEnemies(false);
    TurnToDir(currentDirection);
    lastAttackTime = engine::Time::time();
    Weapon* weapon = CarriedWeapon();
    if (weapon) {
        DamageObject& record = weapon->damageObject;
        // Points into the carried weapon, which is why DestroyWeaponRoutine has to clear it before
        // the weapon is forgotten.
        lastAttack = &record;
        record.inflictor = &gameObject();
        if (!record.animTrigger.empty()) {
            if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorTrigger(record.animTrigger);
        }
        if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon->useSound);
        engine::Invoke(*this, "Ready", record.duration);
        if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
            weapon->useWeapon();
            // The break waits for the record's duration, so the weapon and its record outlast the
            // throw that still needs them.
            if (weapon->timesToUse == 0) destroyCurrentWeapon(record.duration);
        }
    }
    // The due time is kept beside the delayed call so that the call can be scheduled again for the
    // time remaining if the enemy's calls are cancelled.
    enableEnemiesAt_ = engine::Time::time() + kEnableEnemiesDelay;
    engine::Invoke(*this, "Enable_Enemies", kEnableEnemiesDelay);
}

void EnemyActions::Enable_Enemies() {
    // Marks the wake-up as done, so a later cancel does not schedule it again.
    enableEnemiesAt_ = -1.0f;
    SetAIOfAllEnemies(true);
}

void EnemyActions::destroyCurrentWeapon(float delay) {
    // Measured in real time to match the routine's wait; a scaled clock would disagree with it
    // whenever the game is slowed or paused.
    breakWeaponAt_ = engine::Time::realtimeSinceStartup() + delay;
    engine::StartCoroutine(*this, DestroyWeaponRoutine(delay), "destroyCurrentWeapon");
}

engine::Routine EnemyActions::DestroyWeaponRoutine(float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    breakWeaponAt_ = -1.0f;
    // Fetched only after the wait, since the weapon may have been given up meanwhile; then nothing
    // is left to break.
    Weapon* weapon = CarriedWeapon();
    if (!weapon) co_return;
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) GlobalAudioPlayer::PlaySFX(weapon->breakSound);
    if (GameObject* hand = weapon->playerHandPrefab.get()) engine::Destroy(hand);
    weapon->BreakWeapon();
    // Compared and cleared while the weapon still exists: its record lives inside it, and a later
    // CheckForHit would otherwise read a record that is gone.
    if (lastAttack == &weapon->damageObject) lastAttack = nullptr;
    ClearCarriedWeapon();
    Picked_Item = false;
}

// Drops only an object tagged "Hand_Knife"; with an empty hand or another object nothing changes,
// not even Picked_Item.
void EnemyActions::Leave_Item() {
    GameObject* held = HeldObject();
    if (!held || !held->CompareTag("Hand_Knife")) return;
    const auto& children = held->transform().children();
    if (!children.empty()) {
        // The first child receives the collider and the body, so it falls by itself while its
        // parent is merely detached. Without children the object is just released and removed.
        GameObject& blade = children.front()->gameObject();
        auto& hull = blade.AddComponent<engine::MeshCollider>();
        hull.points = HullPoints(blade);
        blade.AddComponent<engine::Rigidbody>();
    }
    Picked_Item = false;
    held->transform().SetParent(nullptr, true);
    // The delay leaves the dropped knife in view for a second. Destroy_Weapon asks for the held
    // object again then, so HeldObject must still return it.
    engine::Invoke(*this, "Destroy_Weapon", 1.0f);
}

void EnemyActions::Destroy_Weapon() {
    if (GameObject* held = HeldObject()) engine::Destroy(held);
}

// Only raises the event with this enemy's object; it does not remove the object itself.
void EnemyActions::DestroyUnit() { OnUnitDestroy.Raise(&gameObject()); }
