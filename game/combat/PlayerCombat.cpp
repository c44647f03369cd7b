/*
 * Drives the fighter's frame from input events and stored flags. Attacks meet in doAttack, which
 * sets the state, remembers the record and schedules Ready; after the record's duration Ready
 * either plays a queued chain step through doAttack again or returns to idle. Velocity wishes wait
 * in fixedVelocity for the physics step, and LateUpdate folds root motion into the object once the
 * frame's logic is done. For the edge walk-around, contacts and Move_Enemy_Both_Sides pick an
 * enemy and raise a flag, Update moves that enemy to a marker, and a short coroutine gives its AI
 * back.
 */
#include "game/combat/PlayerCombat.h"

#include <algorithm>

#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/IEdgeWalkEnemy.h"
#include "game/combat/IFighterHud.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/effects/CameraFollow.h"
#include "game/progression/game_data.h"
#include "game/progression/weapon_equip.h"

using engine::GameObject;
using engine::Ref;
using U = UNITSTATE;

namespace {
// Distance per rendered frame, not per second: a target 5 units away is reached on the third
// frame, after 2, 4 and then 5 units.
constexpr float kDashStepPerFrame = 2.0f;
// Shared by the dash and the enemy's walk; both count as arrived once the remaining distance is
// below this.
constexpr float kArrivalDistance = 0.2f;

// Does not overshoot: when the rest of the way fits into maxStep the result is exactly the target.
// A zero length also returns the target, which keeps the division below from producing NaN.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= maxStep || length == 0.0f ? to : from + d / length * maxStep;
}

DIRECTION Opposite(DIRECTION d) { return d == DIRECTION::Left ? DIRECTION::Right : DIRECTION::Left; }

// Folds "no object" and "object without the component" into one null, so callers need a single
// test.
IEdgeWalkEnemy* EdgeWalker(const GameObject* go) { return go ? go->GetComponent<IEdgeWalkEnemy>() : nullptr; }
}  // namespace

ALLEY_TYPE(PlayerCombat)
void PlayerCombat::Describe(engine::Schema<PlayerCombat>& s) {
    using P = PlayerCombat;
    s.field("CameraToShowBoss", &P::CameraToShowBoss)
        .field("HeadMeshes", &P::HeadMeshes)
        .field("MyCamera", &P::MyCamera)
        .field("KnockDownAllowed", &P::KnockDownAllowed)
        .field("HitableStates", &P::HitableStates)
        .field("GunAnimator", &P::GunAnimator)
        .field("Gun", &P::Gun)
        .field("BulletSpawnPos", &P::BulletSpawnPos)
        .field("SwordInHand", &P::SwordInHand)
        .field("BaseBallBatInHand", &P::BaseBallBatInHand)
        .field("GunInHand", &P::GunInHand)
        .field("Knee_Point", &P::Knee_Point)
        .field("weaponBone", &P::weaponBone)
        .field("Partical_After_Player_Reached", &P::Partical_After_Player_Reached)
        .field("PunchCombo", &P::PunchCombo)
        .field("KickCombo", &P::KickCombo)
        .field("GRABCOMBO", &P::GRABCOMBO)
        .field("grabCombo", &P::grabCombo)
        .field("MAGICKICK", &P::MAGICKICK)
        .field("JumpKickData", &P::JumpKickData)
        .field("GroundPunchData", &P::GroundPunchData)
        .field("GroundKickData", &P::GroundKickData)
        .field("RunningPunch", &P::RunningPunch)
        .field("RunningKick", &P::RunningKick)
        .field("BoxingPunch1", &P::BoxingPunch1)
        .field("BoxingPunch2", &P::BoxingPunch2)
        .field("BoxingPunch3", &P::BoxingPunch3)
        .field("BoxingPunch4", &P::BoxingPunch4)
        .field("BoxingPunch5", &P::BoxingPunch5)
        .field("BaseBallBat_Attack", &P::BaseBallBat_Attack)
        .field("SwordAttack", &P::SwordAttack)
        .field("CanAttack", &P::CanAttack)
        .field("hitZRange", &P::hitZRange, engine::NumberRange::AtLeast(0))
        .field("attackNum", &P::attackNum, engine::NumberRange::AtLeast(0))
        .field("blockAttacksFromBehind", &P::blockAttacksFromBehind)
        .field("comboContinueOnHit", &P::comboContinueOnHit)
        .field("resetComboChainOnChangeCombo", &P::resetComboChainOnChangeCombo)
        .field("invulnerableDuringJump", &P::invulnerableDuringJump)
        .field("hitRecoveryTime", &P::hitRecoveryTime, engine::NumberRange::AtLeast(0))
        .field("hitThreshold", &P::hitThreshold, engine::NumberRange::AtLeast(0))
        .field("hitKnockBackForce", &P::hitKnockBackForce)
        .field("GroundAttackDistance", &P::GroundAttackDistance, engine::NumberRange::AtLeast(0))
        .field("knockdownHitCount", &P::knockdownHitCount, engine::NumberRange::AtLeast(0))
        .field("KnockdownTimeout", &P::KnockdownTimeout, engine::NumberRange::AtLeast(0))
        .field("KnockdownUpForce", &P::KnockdownUpForce)
        .field("KnockbackForce", &P::KnockbackForce)
        .field("KnockdownStandUpTime", &P::KnockdownStandUpTime, engine::NumberRange::AtLeast(0))
        .field("knockdownVoiceSFX", &P::knockdownVoiceSFX)
        .field("hitVoiceSFX", &P::hitVoiceSFX)
        .field("deathVoiceSFX", &P::deathVoiceSFX)
        .field("defenceHitSFX", &P::defenceHitSFX)
        .field("dropSFX", &P::dropSFX)
        .field("hitKnockDownResetTime", &P::hitKnockDownResetTime, engine::NumberRange::AtLeast(0))
        .field("Can_Get_Hit", &P::Can_Get_Hit)
        .field("LastAttackAction", &P::LastAttackAction)
        .field("CanAttackNext", &P::CanAttackNext)
        .field("swingSword", &P::swingSword)
        .field("offset", &P::offset)
        .field("speed", &P::speed, engine::NumberRange::AtLeast(0))
        .field("currentDirection", &P::currentDirection)
        .field("isGrounded", &P::isGrounded)
        .field("IS_Allow_Move", &P::IS_Allow_Move)
        .field("lastAttackInput", &P::lastAttackInput)
        .field("isDead", &P::isDead);
    // These names are what string calls look up: doAttack schedules "Ready" through
    // engine::Invoke. Renaming an entry means changing such strings as well.
    s.method("Ready", &P::Ready)
        .method("Draw_BaseBallBat", &P::Draw_BaseBallBat)
        .method("Un_Draw_BaseBallBat", &P::Un_Draw_BaseBallBat)
        .method("Move_Enemy_Both_Sides", &P::Move_Enemy_Both_Sides)
        .method("Check_For_Grab_Make_Idle_ENEMY", &P::Check_For_Grab_Make_Idle_ENEMY)
        .method("Check_For_Grab_Make_Idle_ENEMY_PLAYER", &P::Check_For_Grab_Make_Idle_ENEMY_PLAYER)
        .method("Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time", &P::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time)
        .method("Set_Enemy_POs_Magic_Kick", &P::Set_Enemy_POs_Magic_Kick)
        .method("CheckForHit", &P::CheckForHit)
        .method("UpdateHitCounter", &P::UpdateHitCounter)
        .method("KnockDownSequence", &P::KnockDownSequence)
        .method("Death", &P::Death)
        .method("make_game_fail", &P::make_game_fail)
        .method("ItemInRange", &P::ItemInRange)
        .method("ItemOutOfRange", &P::ItemOutOfRange)
        .method("pickupItem", &P::pickupItem)
        .method("destroyCurrentWeapon", &P::destroyCurrentWeapon);
}

// HitableStates can be replaced from content; the other three lists are not described as fields,
// so these are their starting values. Jump states are absent from HitableStates because Start adds
// them on demand. ATTACK, the state of the power kick's strike, is in none of the lists.
PlayerCombat::PlayerCombat()
    : AttackStates{U::IDLE, U::WALK, U::RUN, U::JUMPING, U::PUNCH, U::KICK, U::DEFEND, U::GRAB, U::GrabCombo, U::GRABCOMBO, U::SwordAttacks},
      HitableStates{U::DEFEND, U::HIT, U::IDLE, U::LAND, U::PUNCH, U::KICK, U::THROW, U::WALK, U::RUN, U::GROUNDKICK,
                    U::GROUNDPUNCH, U::BaseBallBatAttack, U::SwordAttacks},
      DefendStates{U::IDLE, U::DEFEND, U::WALK, U::RUN},
      MovementStates{U::IDLE, U::WALK, U::RUN, U::JUMPING, U::JUMPKICK, U::LAND, U::DEFEND} {}

// The fighter's address is the subscription key, so OnDisable can remove both handlers without
// storing anything.
void PlayerCombat::OnEnable() {
    InputManager::onInputEvent.Subscribe(this, [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
    InputManager::onDirectionInputEvent.Subscribe(this, [this](glm::vec2 dir, bool doubleTap) { OnDirectionInputEvent(dir, doubleTap); });
}

// The events are static and outlive the fighter while the handlers capture its pointer: left
// subscribed, they would run on a disabled or destroyed object.
void PlayerCombat::OnDisable() {
    InputManager::onInputEvent.Unsubscribe(this);
    InputManager::onDirectionInputEvent.Unsubscribe(this);
}

void PlayerCombat::Start() {
    GameObject& self = gameObject();
    animator = self.GetComponentInChildren<UnitAnimator>();
    playerState = GetComponent<UnitState>();
    rb = GetComponent<engine::Rigidbody>();

    Joystick = GameObject::FindWithTag("JoyStick");
    GameObject* gui = GameObject::FindWithTag("ingamegui");
    game_manager_script = gui;
    ingame_gui_Script = gui;
    Cam = GameObject::FindWithTag("MC_gb");
    if (const auto* rig = Cam ? Cam->GetComponent<CameraFollow>() : nullptr) PLayer_Magic_Kick_Pos_OBJ = rig->Player_Pos_For_Magic_Kick;
    // Read before any magic kick can displace the marker; later it would no longer be the rest
    // position.
    if (const GameObject* marker = PLayer_Magic_Kick_Pos_OBJ.get()) magicKickMarkerRest_ = marker->transform().localPosition();
    if (const IFighterHud* hud = Hud()) {
        Button_HIT = hud->HitButton();
        dEFEND_bTN = hud->DefendButton();
    }

    EnemyLayer = engine::Layers::NameToLayer("Enemy");
    DestroyableObjectLayer = engine::Layers::NameToLayer("DestroyableObject");
    EnvironmentLayer = engine::Layers::NameToLayer("Environment");
    HitLayerMask.value = engine::Layers::GetMask({"Enemy", "DestroyableObject"});

    // A missing part is logged and the fighter carries on: each use of these references tests them
    // first.
    if (!animator) engine::Log::Info("No player animator found inside " + self.name);
    if (!playerState) engine::Log::Info("No playerState component found on " + self.name);
    if (!rb) engine::Log::Info("No rigidbody component found on " + self.name);

    // Appended to whatever list content supplied. A state that is already there does no harm,
    // since InState needs just one match.
    if (!invulnerableDuringJump) {
        HitableStates.push_back(U::JUMPING);
        HitableStates.push_back(U::JUMPKICK);
    }
    if (game_data::InMode(GameMode::Boxing)) {
        Face(DIRECTION::Right);
        TurnToDir(DIRECTION::Right);
    }
}

void PlayerCombat::Update() {
    // Runs before the guard on purpose: a dash that arrives sets ATTACK, which Defend ignores, so
    // a held guard button cannot replace the strike in the same frame.
    PowerKickDash();
    if (UnitAnimator* a = animator.get(); a && a->animator) isGrounded = a->animator->GetBool("isGrounded");
    // Polled each frame instead of on the button event, so a button held through an attack raises
    // the guard as soon as the state is back in DefendStates.
    if (!isDead) Defend(InputManager::defendKeyDown);
    EdgeWalkStep();
}

// Each request overrides the body's velocity for one physics step; after that the body is left to
// gravity and collisions until the next SetVelocity.
void PlayerCombat::FixedUpdate() {
    if (!updateVelocity) return;
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(fixedVelocity);
    updateVelocity = false;
}

void PlayerCombat::LateUpdate() {
    UnitAnimator* bridge = animator.get();
    if (!bridge || !bridge->animator || !bridge->animator->applyRootMotion) return;
    engine::Transform& model = bridge->animator->transform();
    const glm::vec3 moved = model.localPosition();
    if (moved == glm::vec3(0.0f)) return;
    // Both writes belong together. Zeroing alone would snap the model back to its old place;
    // moving the object alone would count the shift twice, since the model would keep its offset
    // as well.
    model.SetLocalPosition(glm::vec3(0.0f));
    transform().SetPosition(transform().position() + moved * -static_cast<float>(Sign(currentDirection)));
}

void PlayerCombat::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) OnAreaRestrictContact(*collision.gameObject);
}

// Same check as for solid contacts, so a street edge works whether its collider is a trigger or
// not.
void PlayerCombat::OnTriggerEnter(engine::Collider& other) { OnAreaRestrictContact(other.gameObject()); }

// Facing is locked outside MovementStates, for example during a punch. An x of zero is ignored, so
// a centred stick or a purely vertical push keeps the last facing.
void PlayerCombat::OnDirectionInputEvent(glm::vec2 inputVector, bool) {
    // In the ring the stick walks the fighter along the fight line and never turns it: it
    // keeps facing its opponent, also to guard while backing off.
    if (!InState(MovementStates) || inputVector.x == 0.0f || game_data::InMode(GameMode::Boxing)) return;
    Face(inputVector.x > 0.0f ? DIRECTION::Right : DIRECTION::Left);
}

// Changes the logical facing and the bridge's copy but does not rotate the object; callers that
// need the turn at once follow up with TurnToDir.
void PlayerCombat::Face(DIRECTION d) {
    currentDirection = d;
    if (UnitAnimator* bridge = animator.get()) bridge->SetDirection(d);
}

void PlayerCombat::TurnAround() {
    Face(Opposite(currentDirection));
    is_DirectionChanged = true;
    TurnToDir(currentDirection);
    // No stick event tells the movement of this turn: without it the model would swing
    // back once the move is over, leaving the blows on its far side.
    if (PlayerMovement* movement = GetComponent<PlayerMovement>()) movement->SetDirection(currentDirection);
}

// Stores the wish for FixedUpdate. Of several calls between two physics steps the last one wins.
void PlayerCombat::SetVelocity(const glm::vec3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

// Rotates the object at once, along the world z axis, and leaves currentDirection untouched.
void PlayerCombat::TurnToDir(DIRECTION d) {
    transform().LookAlong(glm::vec3(0.0f, 0.0f, -static_cast<float>(Sign(d))));
}

// Right faces towards smaller x: at x = 4 and facing Right, a target at x = 1 is faced and one at
// x = 6 is not. A null target or one at exactly the same x counts as not faced.
bool PlayerCombat::isFacingTarget(const GameObject* g) const {
    if (!g) return false;
    const float target = g->transform().position().x;
    const float self = transform().position().x;
    return (target > self && currentDirection == DIRECTION::Left) || (target < self && currentDirection == DIRECTION::Right);
}

bool PlayerCombat::IsGrounded() const {
    const auto* capsule = GetComponent<engine::CapsuleCollider>();
    // A negative layer means the name is unknown, and shifting by it below would be undefined.
    if (!capsule || EnvironmentLayer < 0) return false;
    // The ray starts at the capsule's centre, so half the height reaches the feet and 0.1 allows
    // for small gaps: a capsule 2 high gives a ray of 1.1.
    const float length = capsule->bounds().size().y * 0.5f + 0.1f;
    return engine::Physics::Raycast(transform().position() + capsule->center, glm::vec3(0.0f, -1.0f, 0.0f), length,
                                    1u << EnvironmentLayer)
        .has_value();
}

// Ends an attack. With comboContinueOnHit a blow that struck nothing drops the queued step, so the
// chain goes on after hits alone; without it, queued steps play even after a miss.
void PlayerCombat::Ready() {
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = continueKickCombo = continueGRABCOMBO = false;
        lastAttackTime = 0.0f;
    }
    if (continuePunchCombo) {
        ContinueChain(PunchCombo, U::PUNCH, "Punch");
    } else if (continueKickCombo) {
        ContinueChain(KickCombo, U::KICK, "Kick");
    } else if (continueGRABCOMBO) {
        ContinueChain(GRABCOMBO, U::GRABCOMBO, "GRABCOMBO");
    } else {
        SetState(U::IDLE);
    }
}

void PlayerCombat::ContinueChain(std::vector<DamageObject>& chain, UNITSTATE state, const char* inputAction) {
    // Cleared before the next step starts, so one queued press buys one step and the following
    // step needs a press of its own.
    continuePunchCombo = continueKickCombo = continueGRABCOMBO = false;
    // Wraps at the end: in a chain of three, 0 leads to 1, 1 to 2 and 2 back to 0. The initial -1
    // leads to 0.
    attackNum = attackNum + 1 >= static_cast<int>(chain.size()) ? 0 : attackNum + 1;
    // Reached with an empty chain, where the wrap gives 0 and chain[0] would be out of bounds.
    if (attackNum >= static_cast<int>(chain.size())) return;
    DamageObject& step = chain[attackNum];
    if (!step.animTrigger.empty()) doAttack(step, state, inputAction);
}

void PlayerCombat::doAttack(DamageObject& d, UNITSTATE state, const std::string& inputAction) {
    // The magic kick travels by root motion, which LateUpdate carries over to the fighter while
    // the flag is set on the bridge's animator.
    if (d.animTrigger == "MAGICKICK") {
        if (playerState && playerState->Player_Animator) playerState->Player_Animator->applyRootMotion = true;
        StartMagicKickEffects();
    }
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(d.animTrigger);
    SetState(state);
    ++attacksStarted_;
    // Keeps the address, not a copy: d must be one of the fighter's own records, and the chain
    // vectors must not be resized while it is in use.
    lastAttack = &d;
    d.inflictor = &gameObject();
    lastAttackTime = engine::Time::time();
    lastAttackInput = inputAction;
    // Has to come before the next line and TurnToDir, which both take over currentDirection.
    if (game_data::InMode(GameMode::Boxing)) Face(DIRECTION::Right);
    lastAttackDirection = currentDirection;
    if (d.animTrigger == "GRABCOMBOHIT3KNOCK") Can_Get_Hit = true;
    TurnToDir(currentDirection);
    // Stops the walk for an attack on the ground. In the air the velocity is left alone, because
    // zeroing it would halt the jump or fall.
    if (isGrounded) SetVelocity(glm::vec3(0.0f));
    if (d.forwardForce > 0.0f) {
        if (UnitAnimator* a = animator.get()) a->AddForce(d.forwardForce);
    }
    // Returns control after the record's duration. A jump kick schedules nothing, so its duration
    // does not end the move.
    if (state != U::JUMPKICK) engine::Invoke(*this, "Ready", d.duration);
}

void PlayerCombat::Defend(bool defend) {
    // Attacks and flinches are not in this list, so neither pressing nor releasing the guard
    // disturbs them.
    if (!InState(DefendStates)) return;
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Defend", defend);
    if (defend) {
        TurnToDir(currentDirection);
        // Repeated each frame while the button is held, which keeps the guarding fighter in place.
        SetVelocity(glm::vec3(0.0f));
        SetState(U::DEFEND);
        if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Run", false);
    } else if (State() == U::DEFEND) {
        // Update passes false each frame the button is up; without the DEFEND test above, that
        // would force a walking or running fighter to idle.
        SetState(U::IDLE);
    }
}

void PlayerCombat::Switch_COntrols(Level_Type t) {
    switch (t) {
        case Level_Type::Shooting:
            if (auto* first = gameObject().GetComponentInChildren<engine::Animator>()) first->SetController(GunAnimator);
            equipWeapon(Gun);
            if (GunInHand) GunInHand->SetActive(true);
            break;
        // Sword and bat just show their models here; the gun is the one that goes through
        // equipWeapon and swaps the animation controller.
        case Level_Type::Sword:
            if (SwordInHand) SwordInHand->SetActive(true);
            break;
        case Level_Type::BaseBallBat:
            if (BaseBallBatInHand) BaseBallBatInHand->SetActive(true);
            break;
        case Level_Type::Fighting:
            // Leaves before the lock below, so on fist levels this call does not set
            // levelWeaponInHand.
            return;
    }
    // One weapon fits the fist: the menu's choice would take the level's out of it.
    if (auto* equip = gameObject().GetComponentInChildren<weapon_equip>(true)) equip->levelWeaponInHand = true;
}

// The control panels switch between fists and bat without changing the fighter.
void PlayerCombat::Draw_BaseBallBat() {}
void PlayerCombat::Un_Draw_BaseBallBat() {}

// Without a UnitState the fighter reads as idle. IDLE is in all four default state lists, so it
// can still attack, guard, move and be hit, while SetState does nothing.
UNITSTATE PlayerCombat::State() const { return playerState ? playerState->currentState : U::IDLE; }

void PlayerCombat::SetState(UNITSTATE state) {
    if (UnitState* s = playerState.get()) s->SetState(state);
}

bool PlayerCombat::InState(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), State()) != states.end();
}

void PlayerCombat::PowerKickDash() {
    if (!IS_Allow_Move) return;
    const GameObject* destination = Dest_Pos.get();
    if (!destination) return;
    // Read afresh each frame, so a destination that moves is followed.
    const glm::vec3 target = destination->transform().position();
    const glm::vec3 now = MoveTowards(transform().position(), target, kDashStepPerFrame);
    transform().SetPosition(now);
    if (glm::distance(now, target) >= kArrivalDistance) return;
    // Cleared before the strike, so arriving starts one kick and not one per frame.
    IS_Allow_Move = false;
    // The turn comes before doAttack, which records the facing as the direction of the blow. If
    // the enemy is gone by now, the current facing stays.
    if (Enemy_Selected && !isFacingTarget(Enemy_Selected.get())) TurnAround();
    Enemy_Selected = nullptr;
    doAttack(RunningKick, U::ATTACK, "Kick");
}

// --- Edge walk-around ---------------------------------------------------------------

bool PlayerCombat::PickEnemyNearPlayer() {
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
        const IEdgeWalkEnemy* e = EdgeWalker(enemy);
        // Takes the first match in search order, not the nearest. With an attack range of 2 and
        // the default offset of 0.5, an enemy at 2.4 qualifies and one at 2.6 does not.
        if (e && e->DistanceToPlayer() <= e->AttackRangeDistance() + offset) {
            Enemy_Near_Player = enemy;
            break;
        }
    }
    return static_cast<bool>(Enemy_Near_Player);
}

void PlayerCombat::SendEnemyAroundPlayer() {
    GameObject* enemy = Enemy_Near_Player.get();
    IEdgeWalkEnemy* e = EdgeWalker(enemy);
    if (!e || !e->AllowCrossWall()) return;
    // The AI goes off first, so that it does not steer against the walk; RestoreEnemyAI switches
    // it on again after arrival.
    e->SetEnableAI(false);
    e->SetEnemyState(U::WALK);
    if (auto* bridge = enemy->GetComponentInChildren<UnitAnimator>()) bridge->SetAnimatorTrigger("Move_Wall");
    // Equal facings, such as both Right, send the enemy to the front marker; opposite facings send
    // it to the back marker.
    if (e->CurrentDirection() == currentDirection) {
        Move_Towards_Front = true;
    } else {
        Move_Towards_Back = true;
    }
}

void PlayerCombat::OnAreaRestrictContact(const GameObject& other) {
    if (!other.CompareTag("areaRestrict") || State() != U::KNOCKDOWN) return;
    if (EdgeWalkUnderWay()) return;
    // This path serves a knock-down with a single enemy left; Move_Enemy_Both_Sides covers two or
    // more, during a flinch.
    if (GameObject::FindGameObjectsWithTag("Enemy").size() > 1) return;
    if (PickEnemyNearPlayer()) SendEnemyAroundPlayer();
}

void PlayerCombat::Move_Enemy_Both_Sides() {
    if (State() != U::HIT || EdgeWalkUnderWay()) return;
    const std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
    if (enemies.size() <= 1) return;
    for (const GameObject* enemy : enemies) {
        const IEdgeWalkEnemy* e = EdgeWalker(enemy);
        // An enemy facing the same way as the player is taken to be on the other side already, so
        // nobody has to move. Past this loop the enemies face the player's way in none of the
        // cases checked, which leads the picked one to the back marker.
        if (e && e->CurrentDirection() == currentDirection) return;
    }
    if (!PickEnemyNearPlayer()) return;
    const IEdgeWalkEnemy* picked = EdgeWalker(Enemy_Near_Player.get());
    // An enemy that is not attacking at this moment stays where it is, with its AI on.
    if (picked && picked->EnemyState() == U::ATTACK) SendEnemyAroundPlayer();
}

void PlayerCombat::EdgeWalkStep() {
    IEdgeWalkEnemy* e = EdgeWalker(Enemy_Near_Player.get());
    // Permission is asked again each frame: while it is refused the walk pauses, and its flag
    // stays up for later.
    if (!e || !e->AllowCrossWall() || !playerState) return;
    if (Move_Towards_Front) WalkEnemyTowards(playerState->Front_Wall_Pos, Move_Towards_Front);
    if (Move_Towards_Back) WalkEnemyTowards(playerState->Back_Wall_Pos, Move_Towards_Back);
}

void PlayerCombat::WalkEnemyTowards(const Ref<GameObject>& target, bool& walking) {
    const GameObject* marker = target.get();
    GameObject* enemy = Enemy_Near_Player.get();
    if (!marker || !enemy) return;
    engine::Transform& t = enemy->transform();
    const glm::vec3 goal = marker->transform().position();
    // Scaled by frame time, unlike the dash: at the default speed of 0.2 a frame of 0.05 s moves
    // the enemy 0.01.
    t.SetPosition(MoveTowards(t.position(), goal, speed * engine::Time::deltaTime()));
    if (glm::distance(t.position(), goal) >= kArrivalDistance) return;
    // Clears the caller's flag through the reference before the coroutine starts, so the AI is
    // restored once per walk and another enemy may be picked.
    walking = false;
    engine::StartCoroutine(*this, RestoreEnemyAI(enemy), "RestoreEnemyAI");
}

// Takes its own reference because the shared one may change during the wait. If the enemy is
// destroyed meanwhile, the lookup gives null and the AI call is skipped. The wait uses real time,
// so a slowed or stopped game clock does not hold it up.
engine::Routine PlayerCombat::RestoreEnemyAI(Ref<GameObject> enemy) {
    co_await engine::WaitForSecondsRealtime{0.02f};
    // The enemy that arrived, even if another has been picked since.
    if (IEdgeWalkEnemy* e = EdgeWalker(enemy.get())) e->SetEnableAI(true);
    // Cleared just when it still names this enemy; otherwise a walk begun during the wait would
    // lose its target.
    if (Enemy_Near_Player == enemy) Enemy_Near_Player = nullptr;
}
