// PlayerCombat, attack side: the action handler with its combo chains, the one-button
// attack, the enemy queries that choose moves, the paid power kick, the jump kick and the
// grab releases with the magic kick's effects.
#include <algorithm>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/combat/EnemyRoster.h"
#include "game/combat/ICombatEnemy.h"
#include "game/combat/IFighterHud.h"
#include "game/combat/IGrabStick.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/progression/game_data.h"

using engine::GameObject;
using engine::Ref;
using U = UNITSTATE;

namespace {
// The run moves need a gap that lies strictly between these two. At 2.1 a facing enemy qualifies,
// at exactly 2.0 he is too close and ends the search, and at exactly 2.25 he is passed over for
// the next one.
constexpr float kRunRangeNear = 2.0f;
constexpr float kRunRangeFar = 2.25f;
constexpr float kGrabStallSeconds = 2.0f;

// Null goes in and comes out as null, and so does an object without the component, so lookups can
// be chained and tested once at the end. Visible accepts that null too.
ICombatEnemy* AIOf(const GameObject* enemy) { return enemy ? enemy->GetComponent<ICombatEnemy>() : nullptr; }

bool Visible(const ICombatEnemy* ai) { return ai && ai->IsMeshVisible(); }

bool OneIn(int n) { return engine::Random::Index(n) == 0; }

// This goes by the record's animation trigger, not the input name. The single grab with the
// trigger "GrabCombo" is not matched here; Check_For_Grab_Make_Idle_ENEMY_PLAYER tests for it
// separately.
bool IsUnfinishedGrab(const DamageObject* d) {
    return d && (d->animTrigger == "GRABCOMBOGRAB" || d->animTrigger == "GRABCOMBOHIT1" || d->animTrigger == "GRABCOMBOHIT2");
}

bool InList(std::initializer_list<UNITSTATE> states, UNITSTATE s) { return std::find(states.begin(), states.end(), s) != states.end(); }
}  // namespace

// --- Action handler ------------------------------------------------------------------

namespace {
// A move an action can start: the rows of a table are tried in order and the first whose
// condition holds plays. The state is the one the action arrived in.
struct ActionMove {
    // The view does not own its text. The tables fill it from string literals, which outlive it; a
    // row built from a temporary string would dangle.
    std::string_view action;
    // Plain function pointers let captureless lambdas sit in constexpr tables. A lambda with a
    // capture would not convert, so a row must get what it needs from the fighter and the state.
    bool (*when)(const PlayerCombat&, UNITSTATE);
    void (*start)(PlayerCombat&);
};

// True means that a row matched, not that an attack began: a start function may still do nothing,
// for example when its record has no trigger. Later rows are not tried in that case, so the order
// of a table decides which move owns a press.
bool TryMoves(std::span<const ActionMove> moves, PlayerCombat& fighter, std::string_view action, UNITSTATE state) {
    for (const ActionMove& move : moves) {
        if (move.action == action && move.when(fighter, state)) {
            move.start(fighter);
            return true;
        }
    }
    return false;
}
}  // namespace

void PlayerCombat::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    // Input that arrives in a state outside AttackStates, or after death, is dropped here, before
    // it can free an enemy or touch the combo chain.
    if (!InState(AttackStates) || isDead) return;
    const bool press = buttonState == BUTTONSTATE::PRESS;
    static const std::string kSwordSwing = "AllinOne_Sword";
    // With the sword out, Punch and Kick both become the sword swing. Both sides of the choice are
    // const strings, so the reference binds to the one chosen without a copy; the static one is
    // there to give it something lasting to bind to.
    const std::string& input = swingSword && (action == "Punch" || action == "Kick") ? kSwordSwing : action;

    // The weapon levels' swings and the one-button attack, on a press.
    static constexpr ActionMove kPressed[] = {
        {"Fire", [](const PlayerCombat& f, U) { return f.currentWeapon.has_value(); },
         [](PlayerCombat& f) { f.useCurrentWeapon(); }},
        {"AllinOne_BaseBallBat", [](const PlayerCombat& f, U) { return !f.BaseBallBat_Attack.empty(); },
         [](PlayerCombat& f) { f.RandomSwing(f.BaseBallBat_Attack, U::BaseBallBatAttack); }},
        {"AllinOne_Sword", [](const PlayerCombat& f, U) { return f.CanAttackNext && !f.SwordAttack.empty(); },
         [](PlayerCombat& f) { f.RandomSwing(f.SwordAttack, U::SwordAttacks); }},
        {"AllinOne", [](const PlayerCombat& f, U) { return f.CanAttack; }, [](PlayerCombat& f) { f.OneButtonAttack(); }},
    };
    // A closed gate makes its row fail and the action goes on to HandleAction. The tables there
    // have no row for "AllinOne" or "AllinOne_Sword", so no attack starts from such a press.
    // Releases go on as well, because Jump and Defend act on both edges.
    if (press && TryMoves(kPressed, *this, input, State())) return;
    HandleAction(input, press);
}

void PlayerCombat::OneButtonAttack() {
    // Taken before the move runs, so a changed count afterwards shows that this very press started
    // an attack.
    const unsigned startedBefore = attacksStarted_;
    HandleAction(ChooseOneButtonMove(), true);
    // A run move closes the gate and its clip's Allow_Attack opens it again. One that could
    // not start (in the air, say) has no clip to do so: the gate and the hit buttons open
    // here, or the button stays dead for the rest of the level.
    if (CanAttack || attacksStarted_ != startedBefore) return;
    CanAttack = true;
    // The buttons were shut by Give_Dist_From_Front_Enemy while the move was being chosen, so both
    // halves of that choice are undone together.
    SetHitButtonsTouchable(true);
}

void PlayerCombat::HandleAction(std::string_view action, bool press) {
    // Boxing punches are settled ahead of the tables and do not look at the fighter's state or at
    // whether he is grounded. If the record has no trigger, the action falls through, matches no
    // row and starts nothing.
    if (DamageObject* box = BoxingPunch(action); box && !box->animTrigger.empty()) {
        CanAttack = false;
        doAttack(*box, U::PUNCH, box->animTrigger);
        return;
    }
    // This comes before the press test, so a release of Jump or Defend also lets go of a held
    // enemy.
    if (action == "Jump" || action == "Defend") Check_For_Grab_Make_Idle_ENEMY();
    if (!press) return;

    // Attacks on the run and on a downed enemy come before the chains and keep the chain.
    static constexpr ActionMove kOpeners[] = {
        {"Punch", [](const PlayerCombat& f, U s) { return s == U::RUN && f.isGrounded; },
         [](PlayerCombat& f) { f.RunningAttack(f.RunningPunch, "Punch"); }},
        {"Kick", [](const PlayerCombat& f, U s) { return s == U::RUN && f.isGrounded; },
         [](PlayerCombat& f) { f.RunningAttack(f.RunningKick, "Kick"); }},
        {"Punch", [](const PlayerCombat& f, U) { return f.itemInRange && f.isGrounded && !f.currentWeapon; },
         [](PlayerCombat& f) {
             // The check reads lastAttack to see whether a grab is unfinished, so in these rows it
             // runs before the new move, while lastAttack can still name the grab step.
             f.Check_For_Grab_Make_Idle_ENEMY();
             f.interactWithItem();
         }},
        {"Punch", [](const PlayerCombat& f, U) { return f.isGrounded && f.currentWeapon.has_value(); },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             f.useCurrentWeapon();
         }},
        {"Punch", [](const PlayerCombat& f, U s) { return s != U::PUNCH && f.isGrounded && f.NearbyEnemyDown(); },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             // The row has already claimed the press. With a downed enemy near and no trigger in
             // GroundPunchData, nothing plays, and the press does not fall back to the punch
             // chain.
             f.StartIfTriggered(f.GroundPunchData, U::GROUNDPUNCH, "Punch");
         }},
        {"Kick", [](const PlayerCombat& f, U s) { return s != U::KICK && f.isGrounded && f.NearbyEnemyDown(); },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             f.StartIfTriggered(f.GroundKickData, U::GROUNDKICK, "Kick");
         }},
    };
    // Punch and Kick share this move in the air, and both are passed on as "Kick".
    static constexpr auto airKick = [](PlayerCombat& f) {
        f.Check_For_Grab_Make_Idle_ENEMY();
        if (f.JumpKickData.animTrigger.empty()) return;
        f.doAttack(f.JumpKickData, U::JUMPKICK, "Kick");
        // The routine works on lastAttack and runs while the state is JUMPKICK, so the attack has
        // to be started first.
        engine::StartCoroutine(f, f.JumpKickRoutine(), "JumpKick");
    };
    static constexpr auto grounded = [](const PlayerCombat& f, U) { return f.isGrounded; };
    static constexpr auto inChain = [](U s) { return s == U::PUNCH || s == U::KICK; };
    // The set pieces (the grabs, the magic kick) change state, protection and stick only
    // when their record starts: entered without one, the fighter would stand frozen and
    // unhittable for good.
    static constexpr ActionMove kMoves[] = {
        {"Punch", [](const PlayerCombat& f, U s) { return f.isGrounded && !inChain(s); },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             // A fresh chain press works in three steps: StepChain sets attackNum, ChainSlot turns
             // it into a record or null, and the record is started. With an empty chain attackNum
             // becomes 0, ChainSlot gives null and nothing plays.
             f.StepChain(f.PunchCombo, f.continuePunchCombo, false);
             if (DamageObject* step = f.ChainSlot(f.PunchCombo)) f.StartIfTriggered(*step, U::PUNCH, "Punch");
         }},
        {"Punch", [](const PlayerCombat& f, U s) { return f.isGrounded && s == U::PUNCH && !f.continuePunchCombo; },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             // While a punch is playing, a further press starts nothing. It raises the flag for
             // the next step, and the row's own test of that flag makes repeated presses harmless.
             f.QueueChainStep(f.PunchCombo, f.continuePunchCombo);
         }},
        {"Punch", [](const PlayerCombat& f, U) { return !f.isGrounded; }, airKick},
        {"Kick", [](const PlayerCombat& f, U) { return !f.isGrounded; }, airKick},
        {"Kick", [](const PlayerCombat& f, U s) { return f.isGrounded && !inChain(s); },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             f.StepChain(f.KickCombo, f.continueKickCombo, false);
             if (DamageObject* step = f.ChainSlot(f.KickCombo)) f.doAttack(*step, U::KICK, "Kick");
         }},
        {"Kick", [](const PlayerCombat& f, U s) { return f.isGrounded && s == U::KICK && !f.continueKickCombo; },
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             f.QueueChainStep(f.KickCombo, f.continueKickCombo);
         }},
        {"GrabCombo", grounded,
         [](PlayerCombat& f) {
             f.Check_For_Grab_Make_Idle_ENEMY();
             f.StartIfTriggered(f.grabCombo, U::GrabCombo, f.grabCombo.animTrigger);
         }},
        {"GRABCOMBO", [](const PlayerCombat& f, U s) { return f.isGrounded && !inChain(s) && s != U::GRABCOMBO; },
         [](PlayerCombat& f) {
             // Passing true lets the grab chain advance even if its continue flag is still set.
             // Neither GRABCOMBO row calls Check_For_Grab_Make_Idle_ENEMY, since in mid-chain that
             // would free the enemy being held.
             f.StepChain(f.GRABCOMBO, f.continueGRABCOMBO, true);
             DamageObject* step = f.ChainSlot(f.GRABCOMBO);
             if (!step || step->animTrigger.empty()) return;
             // Make_Joystic_Enable later undoes both this protection and the stopped stick. A new
             // way out of the grab has to reach that routine or restore both itself.
             f.Can_Get_Hit = false;
             if (IGrabStick* stick = f.Stick()) stick->StopForGrab(true);
             f.doAttack(*step, U::GRABCOMBO, "GRABCOMBO");
         }},
        {"GRABCOMBO",
         [](const PlayerCombat& f, U s) {
             // The last step cannot queue another: with three records, attackNum 0 and 1 pass and
             // 2 is refused. The size is cast to int first, so an empty chain gives -1 and not a
             // huge unsigned number.
             return f.isGrounded && s == U::GRABCOMBO && !f.continueGRABCOMBO &&
                    f.attackNum < static_cast<int>(f.GRABCOMBO.size()) - 1;
         },
         [](PlayerCombat& f) { f.QueueChainStep(f.GRABCOMBO, f.continueGRABCOMBO); }},
        {"MAGICKICK",
         [](const PlayerCombat& f, U s) { return !InList({U::MAGICKICK, U::GRABCOMBO, U::PUNCH, U::KICK}, s) && f.isGrounded; },
         [](PlayerCombat& f) { f.StartIfTriggered(f.MAGICKICK, U::MAGICKICK, f.MAGICKICK.animTrigger); }},
        {"runpunch", grounded, [](PlayerCombat& f) { f.RunningAttack(f.RunningPunch, "Punch"); }},
        {"runKick1", grounded, [](PlayerCombat& f) { f.RunningAttack(f.RunningKick, "Kick"); }},
        {"runkick", grounded, [](PlayerCombat& f) { f.PowerKick(); }},
    };

    const UNITSTATE state = State();
    if (TryMoves(kOpeners, *this, action, state)) return;
    // A change of input starts the other chain from its beginning. After two punches attackNum is
    // 1; a kick sets it to -1, and StepChain then makes it 0 whether or not the window is still
    // open. The openers return above this point, which is how they keep the chain.
    if (resetComboChainOnChangeCombo && action != lastAttackInput) {
        Check_For_Grab_Make_Idle_ENEMY();
        attackNum = -1;
    }
    TryMoves(kMoves, *this, action, state);
}

// The list must not be empty, as the chosen index is used unchecked; the rows that call this test
// for that. Clearing CanAttackNext closes the sword row until it is set again.
void PlayerCombat::RandomSwing(std::vector<DamageObject>& swings, UNITSTATE state) {
    DamageObject& swing = swings[engine::Random::Index(static_cast<int>(swings.size()))];
    CanAttackNext = false;
    doAttack(swing, state, swing.animTrigger);
}

DamageObject* PlayerCombat::BoxingPunch(std::string_view action) {
    constexpr std::string_view kPrefix = "BoxPunch";
    // The name must be the prefix plus exactly one character, so "BoxPunch12" is refused before
    // the digit is read.
    if (action.size() != kPrefix.size() + 1 || action.substr(0, kPrefix.size()) != kPrefix) return nullptr;
    DamageObject* punches[] = {&BoxingPunch1, &BoxingPunch2, &BoxingPunch3, &BoxingPunch4, &BoxingPunch5};
    // "BoxPunch3" gives 2 and so picks BoxingPunch3. "BoxPunch0" gives -1 and "BoxPunch6" gives 5;
    // both fall outside the range and return null.
    const int n = action.back() - '1';
    return n >= 0 && n < 5 ? punches[n] : nullptr;
}

void PlayerCombat::StartIfTriggered(DamageObject& d, UNITSTATE state, const std::string& inputAction) {
    if (!d.animTrigger.empty()) doAttack(d, state, inputAction);
}

void PlayerCombat::RunningAttack(DamageObject& d, const char* inputAction) {
    // Running is switched off even when the record has no trigger and no attack follows.
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Run", false);
    Check_For_Grab_Make_Idle_ENEMY();
    StartIfTriggered(d, U::ATTACK, inputAction);
}

// --- Combo chains ----------------------------------------------------------------------

// The window to go on belongs to the previous attack, whichever chain it came from.
void PlayerCombat::StepChain(const std::vector<DamageObject>& chain, bool continueFlag, bool ignoreContinueFlag) {
    const DamageObject* previous = lastAttack;
    // Suppose the last attack came at 10.0 with a duration of 0.5 and a reset time of 0.3. A press
    // at 10.7 is inside the window, and one at 10.8 is not, as the limit itself is excluded. With
    // no previous attack there is no window.
    const bool inWindow =
        previous && engine::Time::time() < lastAttackTime + previous->duration + previous->comboResetTime;
    // Inside the window, a chain of three goes from 0 to 1 to 2 and then back to 0. A continue
    // flag that is still set also sends it back to 0, unless the caller ignores the flag. All the
    // chains share attackNum, so it may hold a step reached in another one.
    if (inWindow && (ignoreContinueFlag || !continueFlag) && attackNum < static_cast<int>(chain.size()) - 1) {
        attackNum += 1;
    } else {
        attackNum = 0;
    }
}

DamageObject* PlayerCombat::ChainSlot(std::vector<DamageObject>& chain) const {
    // The bounds test covers the -1 left by a change of input as well as an index too high for a
    // shorter or empty chain. The pointer goes into the vector itself and is valid while that is
    // not resized.
    return attackNum >= 0 && attackNum < static_cast<int>(chain.size()) ? &chain[attackNum] : nullptr;
}

void PlayerCombat::QueueChainStep(const std::vector<DamageObject>& chain, bool& flag) {
    // At the last step this returns before touching the flags, so one that is already set stays
    // set.
    if (attackNum >= static_cast<int>(chain.size()) - 1) return;
    // All three are cleared before one is raised, so at most one chain is waiting to go on.
    continuePunchCombo = continueKickCombo = continueGRABCOMBO = false;
    flag = true;
}

// --- One-button attack -----------------------------------------------------------------

std::string_view PlayerCombat::ChooseOneButtonMove() {
    // This is more than a question: when it answers true, it has also made the hit buttons
    // untouchable.
    const bool frontEnemy = Give_Dist_From_Front_Enemy();
    const bool boxing = game_data::InMode(GameMode::Boxing);
    if (frontEnemy && !boxing) {
        // Closing the gate blocks further "AllinOne" presses during the run move. It is also what
        // OneButtonAttack looks at afterwards to see whether a failed start must be undone.
        CanAttack = false;
        return OneButtonRunMove();
    }
    if (boxing) {
        static constexpr std::string_view kBoxing[] = {"BoxPunch1", "BoxPunch2", "BoxPunch3", "BoxPunch4", "BoxPunch5"};
        return kBoxing[engine::Random::Index(5)];
    }
    return OneIn(2) ? "Punch" : "Kick";
}

std::string_view PlayerCombat::OneButtonRunMove() {
    std::string_view choice;
    // The three run moves are picked so that none follows itself: runpunch leads to runKick1,
    // runKick1 to runpunch or MAGICKICK, and MAGICKICK to either of the others.
    if (LastAttackAction == "runpunch") {
        choice = "runKick1";
    } else if (LastAttackAction == "runKick1") {
        // With a single walking enemy the two choices are even. Otherwise the magic kick is ruled
        // out and the answer is runpunch.
        choice = OneIn(2) || !IS_One_Enemy() ? "runpunch" : "MAGICKICK";
    } else if (LastAttackAction == "MAGICKICK") {
        choice = OneIn(2) ? "runpunch" : "runKick1";
    } else if (LastAttackAction.empty()) {
        const int pick = engine::Random::Index(3);
        // On the first pick each move has one chance in three. If IS_One_Enemy is false, the magic
        // kick's share goes to runpunch, which then has two in three.
        choice = pick == 0 ? "runpunch" : pick == 1 ? "runKick1" : IS_One_Enemy() ? "MAGICKICK" : "runpunch";
    } else {
        // An unknown remembered action is not overwritten, so this branch keeps answering runpunch
        // until something else changes LastAttackAction.
        return "runpunch";
    }
    LastAttackAction = choice;
    return choice;
}

// --- Enemy queries -----------------------------------------------------------------------

bool PlayerCombat::Give_Dist_From_Front_Enemy() {
    const float self = transform().position().x;
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
        const ICombatEnemy* ai = AIOf(enemy);
        // Enemies who face the same way as the fighter are skipped, as are hidden ones and objects
        // without the enemy component. The distance below is along x alone; height and depth do
        // not count.
        if (!Visible(ai) || ai->CurrentDirection() == currentDirection) continue;
        const float a = std::abs(enemy->transform().position().x - self);
        // The first facing enemy nearer than the far limit settles the answer, in the order the
        // tag search returns them. Being too close, down, getting up or not engaging means no run
        // move, even if a later enemy would suit.
        if (a <= kRunRangeNear) return false;
        if (a >= kRunRangeFar) continue;
        if (InList({U::KNOCKDOWN, U::KNOCKDOWNGROUNDED, U::STANDUP}, ai->EnemyState()) || !ai->Engaging()) {
            return false;
        }
        SetHitButtonsTouchable(false);
        return true;
    }
    return false;
}

bool PlayerCombat::IS_One_Enemy() const {
    const std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
    // Objects are counted by tag before anyone is checked for life, so a dead enemy that still
    // carries the tag beside a living one makes two and rules the magic kick out.
    if (enemies.size() != 1) return false;
    const ICombatEnemy* ai = AIOf(enemies.front());
    return ai && !ai->IsDead() && Visible(ai) && ai->EnemyState() == U::WALK;
}

bool PlayerCombat::NearbyEnemyDown() const {
    const glm::vec3 self = transform().position();
    const GameObject* nearest = nullptr;
    float nearestDistance = GroundAttackDistance;
    for (const Ref<GameObject>& ref : EnemyRoster::activeEnemies) {
        const GameObject* enemy = ref.get();
        if (!enemy || !isFacingTarget(enemy)) continue;
        const float d = glm::distance(enemy->transform().position(), self);
        // Starting from GroundAttackDistance makes that the reach, with the limit itself excluded.
        // The search finds the nearest faced enemy first and looks at his state afterwards: one
        // standing at 0.8 hides one lying at 1.0, and the answer is false.
        if (d < nearestDistance) {
            nearest = enemy;
            nearestDistance = d;
        }
    }
    const ICombatEnemy* ai = AIOf(nearest);
    return ai && ai->EnemyState() == U::KNOCKDOWNGROUNDED;
}

// --- Power kick --------------------------------------------------------------------------

void PlayerCombat::PowerKick() {
    // Below one charge the store panel is opened instead, and the fighter's run, grab and state
    // are left as they were.
    if (engine::PlayerPrefs::GetInt("Intant_Power_Kill") < 1) {
        if (IFighterHud* hud = Hud()) {
            if (GameObject* panel = hud->StorePanel()) panel->SetActive(true);
        }
        return;
    }
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Run", false);
    Check_For_Grab_Make_Idle_ENEMY();
    if (RunningKick.animTrigger.empty()) return;

    const std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
    // The plain running kicks in this method do not reach StartPowerKick, so ConsumePowerStrike is
    // not called for them.
    if (enemies.empty()) {
        doAttack(RunningKick, U::ATTACK, "Kick");
        return;
    }
    GameObject* target = enemies.front();
    if (enemies.size() > 1) {
        // Cleared first, so that a choice left from an earlier kick cannot pass for a target when
        // no one is alive. The loop has no early exit, so the last living enemy in the list is the
        // one taken.
        Enemy_Selected = nullptr;
        for (GameObject* enemy : enemies) {
            if (const ICombatEnemy* ai = AIOf(enemy); ai && !ai->IsDead()) Enemy_Selected = enemy;
        }
        target = Enemy_Selected.get();
        if (!target) {
            doAttack(RunningKick, U::ATTACK, "Kick");
            return;
        }
    }
    // A hidden target ends the move with no kick and no call to ConsumePowerStrike, though the run
    // has already been stopped.
    if (!Visible(AIOf(target))) return;
    StartPowerKick(*target);
}

void PlayerCombat::StartPowerKick(GameObject& target) {
    if (const engine::Camera* cam = engine::Camera::main()) {
        if (auto* cameraAnimator = cam->GetComponent<engine::Animator>()) cameraAnimator->SetEnabled(true);
    }
    if (IFighterHud* hud = Hud()) hud->ConsumePowerStrike();
    if (IGrabStick* stick = Stick()) stick->StopForGrab(true);
    if (GameObject* gui = ingame_gui_Script.get()) gui->SendMessage("Remove_Ui_Buttons");
    Can_Get_Hit = false;
    // Turning comes before the dash, so the fighter sets off facing the enemy.
    if (!isFacingTarget(&target)) TurnAround();
    const UnitAnimator* bridge = target.GetComponentInChildren<UnitAnimator>();
    Dest_Pos = bridge ? bridge->Pos_For_Running_Kick : nullptr;
    // Without the enemy's marker there is nowhere to dash to: the kick starts on the spot
    // rather than leaving the fighter protected and frozen, waiting for an arrival.
    if (!Dest_Pos) {
        Enemy_Selected = nullptr;
        doAttack(RunningKick, U::ATTACK, "Kick");
        return;
    }
    // No attack is started on this path. The flag releases the dash towards Dest_Pos, and the kick
    // waits for the arrival.
    IS_Allow_Move = true;
}

// --- Jump kick ---------------------------------------------------------------------------

engine::Routine PlayerCombat::JumpKickRoutine() {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("JumpKickActive", true);
    // The list belongs to this one run of the routine, so each object is struck at most once per
    // kick, however many frames it stays in the box or colliders it has.
    std::vector<Ref<GameObject>> alreadyHit;
    co_await engine::WaitForSeconds{0.1f};
    // The box is tested again each frame, from the fighter's current position and direction, until
    // something moves him out of JUMPKICK.
    while (State() == U::JUMPKICK) {
        if (DamageObject* attack = lastAttack) {
            OverlapAttackBox(*attack, currentDirection);
            struck_.clear();
            // Targets are gathered first and struck afterwards. A hit can run code that destroys
            // objects, so the second loop walks Refs and checks each one again and does not go
            // back to the raw colliders.
            for (engine::Collider* c : overlap_) {
                GameObject* other = &c->gameObject();
                if (std::find(alreadyHit.begin(), alreadyHit.end(), other) != alreadyHit.end()) continue;
                // Objects that turn out to have no receiver are remembered too, and are not looked
                // up again on later frames.
                alreadyHit.emplace_back(other);
                struck_.emplace_back(other);
            }
            for (const Ref<GameObject>& ref : struck_) {
                GameObject* other = ref.get();
                auto* receiver = other ? other->GetComponent<IDamagable<DamageObject>>() : nullptr;
                if (!receiver) continue;
                receiver->Hit(*attack);
                ShakeCamera(0.1f);
            }
        }
        co_await engine::NextFrame{};
    }
}

void PlayerCombat::OverlapAttackBox(const DamageObject& d, DIRECTION dir) {
    // The box is pushed out to the side the fighter faces: with a collDistance of 1.2 and a Sign
    // of -1, its centre lies 1.2 towards negative x.
    const glm::vec3 centre = transform().position() + glm::vec3(d.collDistance * static_cast<float>(Sign(dir)), d.collHeight, 0.0f);
    // The overlap call takes half sizes, hence the 0.5: a CollSize of 1 reaches 0.5 each way from
    // the centre. Depth comes from hitZRange and not from the attack.
    const glm::vec3 half{d.CollSize * 0.5f, d.CollSize * 0.5f, hitZRange * 0.5f};
    engine::Physics::OverlapBoxNonAlloc(centre, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), overlap_, HitLayerMask.value);
}

// --- HUD and stick -----------------------------------------------------------------------

IFighterHud* PlayerCombat::Hud() const {
    const GameObject* gui = ingame_gui_Script.get();
    return gui ? gui->GetComponent<IFighterHud>() : nullptr;
}

void PlayerCombat::SetHitButtonsTouchable(bool touchable) {
    for (const Ref<GameObject>& button : {Button_HIT, dEFEND_bTN}) {
        if (const GameObject* b = button.get()) {
            // Only the graphics' response to touch changes. The buttons stay active and visible.
            b->ForEachComponent<engine::Graphic>([touchable](engine::Graphic* g) { g->raycastTarget = touchable; });
        }
    }
}

IGrabStick* PlayerCombat::Stick() const {
    const GameObject* stick = Joystick.get();
    return stick ? stick->GetComponentInChildren<IGrabStick>(true) : nullptr;
}

void PlayerCombat::ReleaseStick() {
    if (IGrabStick* stick = Stick()) stick->ReleaseAfterGrab();
}

// --- Grab releases -----------------------------------------------------------------------

// Every enemy whose AI is off is freed, also one switched off for another reason.
void PlayerCombat::FreeHeldEnemies() {
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
        ICombatEnemy* ai = AIOf(enemy);
        // The living enemies with their AI switched off are the ones handled. The message to the
        // GUI is inside the loop, so it is not sent when nobody is freed.
        if (!ai || ai->IsDead() || ai->AIEnabled()) continue;
        if (GameObject* gui = ingame_gui_Script.get()) gui->SendMessage("Make_Ui_Buttons_True");
        ai->SetEnableAI(true);
        ai->SetAllowedGrab(true);
        ai->SetEnemyState(U::IDLE);
        if (UnitAnimator* bridge = ai->AnimatorBridge()) {
            bridge->SetAnimatorTrigger("Idle");
            bridge->SetAnimatorTrigger("IDLE_VUSK_ENEMY");
        }
    }
}

// This looks at the last attack and not at the state, so it stays true after the grab's clip has
// ended, until lastAttack changes.
bool PlayerCombat::GrabChainUnderWay() const { return IsUnfinishedGrab(lastAttack); }

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY() {
    if (!GrabChainUnderWay()) return;
    // The fighter's own state is left alone, because the callers are about to start a move of
    // their own. The variant ending in _PLAYER puts him in IDLE as well.
    FreeHeldEnemies();
    engine::StartCoroutine(*this, Make_Joystic_Enable(), "Make_Joystic_Enable");
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER() {
    if (!IsUnfinishedGrab(lastAttack) && !(lastAttack && lastAttack->animTrigger == "GrabCombo")) return;
    SetState(U::IDLE);
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("idle_vusk");
    FreeHeldEnemies();
    engine::StartCoroutine(*this, Make_Joystic_Enable(), "Make_Joystic_Enable");
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time() {
    engine::StartCoroutine(*this, ResetTimeRoutine(), "Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time");
}

engine::Routine PlayerCombat::ResetTimeRoutine() {
    // The pointer is kept for comparison and is never read through.
    const DamageObject* remembered = lastAttack;
    co_await engine::WaitForSecondsRealtime{kGrabStallSeconds};
    // The grab counts as stalled if the same record is still the last attack, no next step is
    // queued and the chain is unfinished. If GRABCOMBOHIT2 follows GRABCOMBOHIT1 after 1.5
    // seconds, the pointers differ and this wait ends without doing anything.
    if (lastAttack != remembered || continueGRABCOMBO || !IsUnfinishedGrab(lastAttack)) co_return;
    SetState(U::IDLE);
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("idle_vusk");
    FreeHeldEnemies();
    engine::StartCoroutine(*this, Make_Joystic_Enable(), "Make_Joystic_Enable");
}

engine::Routine PlayerCombat::Make_Joystic_Enable() {
    // Protection ends and the stick returns at a physics step after the call, not inside it, so
    // the caller finishes starting its own move first.
    co_await engine::WaitForFixedUpdate{};
    Can_Get_Hit = true;
    ReleaseStick();
}

// --- Magic kick effects ------------------------------------------------------------------

namespace {
// The enemy the magic kick poses: the first one found, while it lives.
ICombatEnemy* MagicKickTarget() {
    // If the first enemy found is dead the answer is null, even when others are alive. Callers
    // then skip the enemy's effect and carry on with the rest.
    ICombatEnemy* ai = AIOf(GameObject::FindWithTag("Enemy"));
    return ai && !ai->IsDead() ? ai : nullptr;
}
}  // namespace

void PlayerCombat::StartMagicKickEffects() {
    if (ICombatEnemy* ai = MagicKickTarget()) {
        if (GameObject* mark = ai->MagicKickEffect()) mark->SetActive(true);
    }
    // Off the rig, the marker stays where the kick began while the camera follows the flight.
    if (GameObject* marker = PLayer_Magic_Kick_Pos_OBJ.get()) marker->transform().SetParent(nullptr, true);
}

void PlayerCombat::ShowMagicKickBurst() {
    if (GameObject* burst = Partical_After_Player_Reached.get()) burst->SetActive(true);
}

void PlayerCombat::Set_Enemy_POs_Magic_Kick() {
    // This takes back what StartMagicKickEffects and ShowMagicKickBurst did: the burst and the
    // enemy's mark go off, and the marker returns to the camera rig.
    if (GameObject* burst = Partical_After_Player_Reached.get()) burst->SetActive(false);
    if (ICombatEnemy* ai = MagicKickTarget()) {
        if (GameObject* mark = ai->MagicKickEffect()) mark->SetActive(false);
    }
    GameObject* marker = PLayer_Magic_Kick_Pos_OBJ.get();
    GameObject* rig = Cam.get();
    if (!marker || !rig) return;
    // The marker was detached with its world position kept, so its local position no longer fits
    // the rig. Its stored rest position is therefore written after the parent is set; the other
    // way round it would be taken relative to no parent.
    marker->transform().SetParent(&rig->transform(), false);
    marker->transform().SetLocalPosition(magicKickMarkerRest_);
}
