#pragma once
// The player fighter's fighting: it listens to the input hub, turns actions into attacks
// and combo chains, lands its blows at the striking frames, takes the enemies' blows
// (block, flinch, knock-down, death), hands velocities to the body at the physics step,
// keeps the object on the spot root motion moved the model to, and walks an enemy around
// the player when the player is pinned at a street edge. Attacks live in
// PlayerCombatAttacks.cpp, blows taken in PlayerCombatDamage.cpp.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamagable.h"
#include "game/combat/LayerMask.h"
#include "game/combat/UnitEnums.h"
#include "game/combat/Weapon.h"

namespace engine {
class AnimController;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

class IFighterHud;
class IGrabStick;
class UnitAnimator;
class UnitState;
enum class BUTTONSTATE : int;

class PlayerCombat : public engine::Behaviour, public IDamagable<DamageObject> {
    ALLEY_COMPONENT(PlayerCombat, Behaviour)

public:
    PlayerCombat();

    // Scene references. Objects of kinds not built yet (HUD, match record, weapons) are
    // held as plain objects.
    engine::Ref<engine::GameObject> CameraToShowBoss;
    std::vector<engine::Ref<engine::GameObject>> HeadMeshes;
    engine::Ref<engine::GameObject> MyCamera;
    bool KnockDownAllowed = false;
    std::shared_ptr<engine::AnimController> GunAnimator;
    // Equipped on gun levels.
    Weapon Gun;
    engine::Ref<engine::GameObject> BulletSpawnPos;
    engine::Ref<engine::GameObject> SwordInHand;
    engine::Ref<engine::GameObject> BaseBallBatInHand;
    engine::Ref<engine::GameObject> GunInHand;
    engine::Ref<engine::GameObject> Knee_Point;
    engine::Ref<engine::Transform> weaponBone;
    engine::Ref<engine::GameObject> Partical_After_Player_Reached;
    std::vector<DamageObject> PunchCombo;
    std::vector<DamageObject> KickCombo;
    std::vector<DamageObject> GRABCOMBO;
    DamageObject grabCombo;
    DamageObject MAGICKICK;
    DamageObject JumpKickData;
    DamageObject GroundPunchData;
    DamageObject GroundKickData;
    DamageObject RunningPunch;
    DamageObject RunningKick;
    DamageObject BoxingPunch1;
    DamageObject BoxingPunch2;
    DamageObject BoxingPunch3;
    DamageObject BoxingPunch4;
    DamageObject BoxingPunch5;
    std::vector<DamageObject> BaseBallBat_Attack;
    std::vector<DamageObject> SwordAttack;

    // Tuning.
    bool CanAttack = true;
    float hitZRange = 2.0f;
    int attackNum = -1;
    bool blockAttacksFromBehind = false;
    bool comboContinueOnHit = true;
    bool resetComboChainOnChangeCombo = false;
    bool invulnerableDuringJump = false;
    float hitRecoveryTime = 0.4f;
    float hitThreshold = 0.2f;
    float hitKnockBackForce = 1.5f;
    float GroundAttackDistance = 1.5f;
    int knockdownHitCount = 3;
    float KnockdownTimeout = 0.0f;
    float KnockdownUpForce = 5.0f;
    float KnockbackForce = 4.0f;
    float KnockdownStandUpTime = 0.8f;
    std::string knockdownVoiceSFX;
    std::string hitVoiceSFX;
    std::string deathVoiceSFX;
    std::string defenceHitSFX;
    std::string dropSFX;
    int hitKnockDownResetTime = 2;
    bool Can_Get_Hit = true;
    std::string LastAttackAction;
    bool CanAttackNext = true;
    // While set (the sword power), punches and kicks swing the sword.
    bool swingSword = false;
    float offset = 0.5f;
    float speed = 0.2f;

    // Found at start.
    engine::Ref<UnitAnimator> animator;
    engine::Ref<UnitState> playerState;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> Joystick;
    engine::Ref<engine::GameObject> ingame_gui_Script;
    engine::Ref<engine::GameObject> game_manager_script;
    engine::Ref<engine::GameObject> Cam;
    engine::Ref<engine::GameObject> PLayer_Magic_Kick_Pos_OBJ;
    engine::Ref<engine::GameObject> Button_HIT;
    engine::Ref<engine::GameObject> dEFEND_bTN;
    int EnemyLayer = 0;
    int DestroyableObjectLayer = 0;
    int EnvironmentLayer = 0;
    LayerMask HitLayerMask;

    // Facing and the velocity handed to the next physics step.
    DIRECTION currentDirection = DIRECTION::Right;
    bool is_DirectionChanged = false;
    glm::vec3 fixedVelocity{0.0f};
    bool updateVelocity = false;

    // Attack bookkeeping. lastAttack points at one of this fighter's own records.
    DamageObject* lastAttack = nullptr;
    float lastAttackTime = 0.0f;
    std::string lastAttackInput;
    DIRECTION lastAttackDirection = DIRECTION::Right;
    bool targetHit = false;
    bool continuePunchCombo = false;
    bool continueKickCombo = false;
    bool continueGRABCOMBO = false;
    engine::Ref<engine::GameObject> Enemy_Selected;
    engine::Ref<engine::GameObject> Dest_Pos;
    bool IS_Allow_Move = false;

    // Damage bookkeeping.
    int hitKnockDownCount = 0;
    float LastHitTime = 0.0f;
    bool isDead = false;

    // Items.
    engine::Ref<engine::GameObject> itemInRange;
    // Empty while no weapon is carried.
    std::optional<Weapon> currentWeapon;

    // Copied every frame from the animator's "isGrounded".
    bool isGrounded = false;

    // Edge walk-around.
    engine::Ref<engine::GameObject> Enemy_Near_Player;
    bool Move_Towards_Front = false;
    bool Move_Towards_Back = false;

    // The states in which the fighter may attack, be hit, defend and move.
    std::vector<UNITSTATE> AttackStates;
    std::vector<UNITSTATE> HitableStates;
    std::vector<UNITSTATE> DefendStates;
    std::vector<UNITSTATE> MovementStates;

    // Subscribes to / leaves the input hub's action and direction events.
    void OnEnable() override;
    void OnDisable() override;
    // Finds the fighter's parts and the scene's, and completes the hittable states.
    void Start() override;
    // Power-kick dash, ground flag, guard, edge walk-around.
    void Update() override;
    // Hands a wanted velocity to the body.
    void FixedUpdate() override;
    // Moves the fighter to where root motion put the model.
    void LateUpdate() override;
    // An "areaRestrict" contact during a knock-down may start the edge walk-around.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(glm::vec2 inputVector, bool doubleTapActive);

    void SetVelocity(const glm::vec3& velocity);
    void TurnToDir(DIRECTION d);
    bool isFacingTarget(const engine::GameObject* g) const;
    bool IsGrounded() const;
    void Ready();
    void Switch_COntrols(Level_Type t);
    void Draw_BaseBallBat();
    void Un_Draw_BaseBallBat();

    // Starts an attack record in a state and remembers it as the last attack.
    void doAttack(DamageObject& d, UNITSTATE state, const std::string& inputAction);
    // Raises or lowers the guard.
    void Defend(bool defend);
    // Edge walk-around started by a blow.
    void Move_Enemy_Both_Sides();

    // Enemy queries that choose moves: a downed enemy in reach of a ground attack, a
    // facing enemy just inside run-attack range, a single walking enemy.
    bool NearbyEnemyDown() const;
    bool Give_Dist_From_Front_Enemy();
    bool IS_One_Enemy() const;

    // Grab releases: the one every interrupting move calls, the one that also returns the
    // player to idle, and the one that waits 2 s of real time for a stalled chain.
    // True while a grab chain holds its enemy: the last attack is one of its unfinished blows.
    bool GrabChainUnderWay() const;
    void Check_For_Grab_Make_Idle_ENEMY();
    void Check_For_Grab_Make_Idle_ENEMY_PLAYER();
    void Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time();
    // The end of the magic kick: its effects off, the camera rig's marker back under the rig.
    void Set_Enemy_POs_Magic_Kick();

    // The striking frame of the last attack: every hit receiver in its box takes the blow.
    void CheckForHit();
    // A blow arrives (from an enemy or a projectile).
    void Hit(DamageObject& d) override;
    // The blow is blocked by the guard.
    void Defend(DamageObject& d);
    void UpdateHitCounter();
    // Stops any knock-down under way and starts a new one away from inflictor.
    void KnockDownSequence(engine::GameObject* inflictor);
    // The health system's "Death" message.
    void Death();
    // Tells the match record the level is lost.
    void make_game_fail();

    // Carried weapons (PlayerCombatWeapons.cpp): using, wearing out and breaking the one in
    // the hand, and taking one from the street.
    void useCurrentWeapon();
    void equipWeapon(const Weapon& w);
    // The carried weapon, or null.
    Weapon* GetCurrentWeapon() { return currentWeapon ? &*currentWeapon : nullptr; }
    void destroyCurrentWeapon(float delay);
    // For the trigger volumes of pickups lying in the street.
    void ItemInRange(engine::GameObject* item);
    void ItemOutOfRange(engine::GameObject* item);
    void interactWithItem();
    void pickupItem();

    // The HUD's hit and defend buttons take touches or let them through.
    void SetHitButtonsTouchable(bool touchable);
    // Frees the on-screen stick after a grab, a miss or a power move.
    void ReleaseStick();
    IFighterHud* Hud() const;

private:
    UNITSTATE State() const;
    void SetState(UNITSTATE state);
    // Every change of facing goes through here, so the animation bridge, which signs the
    // pushes of attacks and blows, never lags behind the fighter.
    void Face(DIRECTION d);
    // Turns to the other side at once (the power kick's target is behind).
    void TurnAround();
    bool InState(const std::vector<UNITSTATE>& states) const;
    void ContinueChain(std::vector<DamageObject>& chain, UNITSTATE state, const char* inputAction);
    void PowerKickDash();
    void EdgeWalkStep();
    void WalkEnemyTowards(const engine::Ref<engine::GameObject>& target, bool& walking);
    bool PickEnemyNearPlayer();
    void SendEnemyAroundPlayer();
    void OnAreaRestrictContact(const engine::GameObject& other);
    // One enemy is walked round at a time: another picked meanwhile would take over the
    // walk and leave the first with its AI off for good.
    bool EdgeWalkUnderWay() const { return Move_Towards_Front || Move_Towards_Back; }
    engine::Routine RestoreEnemyAI(engine::Ref<engine::GameObject> enemy);

    // Attack input.
    void RandomSwing(std::vector<DamageObject>& swings, UNITSTATE state);
    // The rest of the action handler, after the weapon-level swings and the one-button attack.
    void HandleAction(std::string_view action, bool press);
    // The one-button attack: picks a move, plays it, and keeps the button alive if none started.
    void OneButtonAttack();
    std::string_view ChooseOneButtonMove();
    std::string_view OneButtonRunMove();
    DamageObject* BoxingPunch(std::string_view action);
    void StartIfTriggered(DamageObject& d, UNITSTATE state, const std::string& inputAction);
    void StepChain(const std::vector<DamageObject>& chain, bool continueFlag, bool ignoreContinueFlag);
    DamageObject* ChainSlot(std::vector<DamageObject>& chain) const;
    void QueueChainStep(const std::vector<DamageObject>& chain, bool& flag);
    void RunningAttack(DamageObject& d, const char* inputAction);
    void PowerKick();
    void StartPowerKick(engine::GameObject& target);
    engine::Routine JumpKickRoutine();
    // The colliders on HitLayerMask in d's box on the side dir, into overlap_.
    void OverlapAttackBox(const DamageObject& d, DIRECTION dir);

    engine::Routine DestroyWeaponRoutine(float delay);

    // Grabs.
    void FreeHeldEnemies();
    engine::Routine Make_Joystic_Enable();
    engine::Routine ResetTimeRoutine();

    // The magic kick: the enemy's mark goes on and the rig's marker stays where the kick
    // began when it starts; the burst shows when it lands.
    void StartMagicKickEffects();
    void ShowMagicKickBurst();
    glm::vec3 magicKickMarkerRest_{0.0f};

    // Blows taken.
    void Flinch(DamageObject& d, bool attackerInFront);
    void KnockDown(DamageObject& d);
    engine::Routine KnockDownRoutine(engine::Ref<engine::GameObject> inflictor);
    engine::Routine LevelFailRoutine();
    void ShakeCamera(float intensity) const;
    void PlayAtChest(const std::string& sfx) const;
    IGrabStick* Stick() const;
    float VerticalVelocity() const;

    // Hit-check scratch space, kept so a striking frame allocates nothing.
    std::vector<engine::Collider*> overlap_;
    std::vector<engine::Ref<engine::GameObject>> struck_;
    // Counts started attacks, so a handler can tell whether a press started one.
    unsigned attacksStarted_ = 0;
};
