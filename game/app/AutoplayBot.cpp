#include "game/app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuNavigation.h"
#include "game/combat/BreakableObject.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyAI.h"
#include "game/progression/game_data.h"

using U = UNITSTATE;

namespace {

// An enemy swing counts as aimed at the player inside this box around it.
constexpr float kThreatReach = 2.3f;
constexpr float kThreatDepth = 1.0f;
// Walking stops this close to where the bot wants to stand.
constexpr float kArriveSlack = 0.15f;
// Less than this much closer counts as no closer.
constexpr float kProgress = 0.05f;
constexpr float kRetreat = 0.5f;
// Walking with no enemy about keeps this close to the middle of the street.
constexpr float kLaneSlack = 0.3f;
// A crate this far ahead along the street, and this near in depth, is in the way.
constexpr float kCrateAhead = 1.1f;
constexpr float kCrateDepth = 0.8f;
constexpr double kCrateListSeconds = 0.5;
// Stick share along the street when only depth is wanted outside the band.
constexpr float kSideways = 0.3f;
// Moving less than this while walking counts as standing.
constexpr float kStuckMove = 0.25f;
// Armed, the blow or the shot leaves from in front of the fist: an enemy nearer than this
// stands inside its reach and the fighter steps back first.
constexpr float kArmedTooClose = 0.5f;

float Facing(const PlayerCombat& c) { return static_cast<float>(Sign(c.currentDirection)); }

bool Downed(U s) { return s == U::KNOCKDOWN || s == U::KNOCKDOWNGROUNDED || s == U::STANDUP; }

}  // namespace

bool AutoplayBot::Tap(engine::Button& button) {
    if (!engine::MenuNavigation::Tappable(button)) return false;
    engine::Input::InjectTap(engine::MenuNavigation::TapPoint(button));
    return true;
}

// The bot's own stream starts apart from the game's, which shares the seed.
constexpr uint64_t kBotStreamSalt = 0xB07B07B07B07B07Bull;

AutoplayBot::AutoplayBot(AutoplayStyle style, MenuChoice choice, uint64_t seed)
    : style_(style), menu_(choice), rng_(seed ^ kBotStreamSalt) {}

void AutoplayBot::Attach(engine::World& world) {
    world.hooks().input.push_back([this, &world] { Step(world); });
}

float AutoplayBot::Between(float lo, float hi) { return rng_.FloatInclusive(lo, hi); }

InputManager* AutoplayBot::Hub(engine::World& world) {
    if (!hub_) hub_ = world.FindObjectOfType<InputManager>();
    return hub_.get();
}

void AutoplayBot::Send(const HubCall& call) {
    InputManager* hub = hub_.get();
    if (!hub) return;
    Deliver(*hub, call);
    if (onHubCall) onHubCall(call);
}

void AutoplayBot::Stick(glm::vec2 direction) { Send(HubCall{HubCall::Kind::Stick, "", direction}); }
void AutoplayBot::Press(const char* action) { Send(HubCall{HubCall::Kind::Press, action, glm::vec2(0.0f)}); }
void AutoplayBot::Release(const char* action) { Send(HubCall{HubCall::Kind::Release, action, glm::vec2(0.0f)}); }

void AutoplayBot::LetGo() {
    if (guardHeld_) Release("Defend");
    guardHeld_ = false;
    guardAt_ = -1.0;
    pressPending_ = false;
    Stick(glm::vec2(0.0f));
}

void AutoplayBot::Step(engine::World& world) {
    const double now = world.time().unscaledTime;
    if (menu_.Step(world, now)) {
        if (guardHeld_ || pressPending_) LetGo();
        return;
    }
    // Frozen time: the start panel (tap it), a pause or the store (wait).
    if (world.time().timeScale <= 0.0f) {
        TapStartPanel(world, now);
        if (guardHeld_ || pressPending_) LetGo();
        return;
    }
    startPanelSeen_ = -1.0;
    if (!Hub(world)) return;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    const PlayerCombat* combat = player ? player->GetComponent<PlayerCombat>() : nullptr;
    if (!combat || combat->isDead) {
        if (guardHeld_ || pressPending_) LetGo();
        return;
    }
    if (style_.idle) return;
    if (game_data::InMode(GameMode::Boxing)) {
        Box(world, *player, now);
        return;
    }
    Fight(world, *player, now);
}

void AutoplayBot::TapStartPanel(engine::World& world, double now) {
    engine::Button* start = menu_.Find(world, "start_the_game", std::nullopt, false);
    if (!start) return;
    if (startPanelSeen_ < 0.0) startPanelSeen_ = now;
    if (now - startPanelSeen_ < style_.startDelay) return;
    if (Tap(*start)) {
        // Looks again a little later in case the tap did not take.
        startPanelSeen_ = now;
    } else {
        engine::Log::Info("AUTOPLAY: the start button is covered; pressing it directly");
        start->onClick.Invoke(start->gameObject().name);
    }
}

void AutoplayBot::Fight(engine::World& world, engine::GameObject& player, double now) {
    const PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    const PlayerMovement* movement = player.GetComponent<PlayerMovement>();
    const glm::vec3 me = player.transform().position();
    const EnemyAI* nearest = nullptr;
    const EnemyAI* threat = nullptr;
    float best = 1e30f;
    world.FindGameObjectsWithTag("Enemy", enemies_);
    for (engine::GameObject* g : enemies_) {
        const EnemyAI* e = g->GetComponent<EnemyAI>();
        if (!e || e->isDead) continue;
        const glm::vec3 at = g->transform().position();
        const float dx = at.x - me.x;
        const float dz = at.z - me.z;
        const float d = dx * dx + dz * dz;
        if (d < best) {
            best = d;
            nearest = e;
        }
        const bool aimed = static_cast<float>(Sign(e->currentDirection)) * -dx > 0.0f;
        if (e->enemyState == U::ATTACK && aimed && std::abs(dx) < kThreatReach && std::abs(dz) < kThreatDepth) threat = e;
    }

    UseMedicKitIfLow(world, player, now);
    UsePowers(world, player, now);
    ReloadIfEmpty(world, combat, now);
    Guard(threat, now);
    if (guardHeld_) {
        Hold(me, now);
        return;
    }
    if (FetchHealth(world, player, now)) return;
    // Mid-blow or flinching the fighter cannot walk: that is no sign of being blocked.
    const UnitState* state = player.GetComponent<UnitState>();
    const U s = state ? state->currentState : U::IDLE;
    if (s != U::IDLE && s != U::WALK && s != U::RUN) {
        approachSince_ = -1.0;
        stuckSince_ = -1.0;
    }
    const float band = movement ? movement->Z_AxisMaxMovement : 0.0f;
    const float depthReach = combat.hitZRange * 0.5f - style_.depthMargin;
    if (now < lureUntil_) {
        // Backing off draws an enemy out from where it cannot be reached, or frees the
        // fighter from whatever it walked into; on the way it heads for the middle lane.
        Walk(me, band, lureSide_, -me.z, now);
        return;
    }
    if (ShootInLine(player, nearest, now)) return;
    if (!nearest || std::sqrt(best) > style_.kickReach) {
        if (TakeItemAtHand(player, now)) return;
    }
    if (!nearest) {
        if (WaitInArena(me, band, now)) return;
        // The next wave waits in the next area, further right, along the middle lane.
        const float ez = std::abs(me.z) > kLaneSlack ? -me.z : 0.0f;
        if (!BreakCrateInTheWay(world, player, me, -kCrateAhead, now)) Walk(me, band, -1.0f, ez, now);
        return;
    }

    const glm::vec3 at = nearest->transform().position();
    const float dx = at.x - me.x;
    const float dz = at.z - me.z;
    const float side = dx >= 0.0f ? 1.0f : -1.0f;
    // Stand just inside punch reach, on the enemy's depth. Pinned short of that (a wall
    // between), kick from where the bot stands if a kick reaches, else back off.
    const float gap = std::abs(dx);
    if (SetPiece(player, *nearest, dx, dz, now)) return;
    if (gap < kArmedTooClose && (LevelSwing(combat) || combat.currentWeapon)) {
        Lure(-side, now);
        return;
    }
    if (gap > style_.reach && BreakCrateInTheWay(world, player, me, dx, now)) {
        approachSince_ = -1.0;
        return;
    }
    if (gap <= style_.reach) approachSince_ = -1.0;
    // A downed enemy slides away and lies still: walk up to it, nothing is in the way.
    const bool downed = Downed(nearest->enemyState);
    if (downed) approachSince_ = -1.0;
    const bool pinned = !downed && gap > style_.reach && ApproachStalled(gap, now);
    const bool kickOnly = pinned && gap <= style_.kickReach;
    // An enemy deeper than the fighter may go (thrown onto the pavement) has to come in.
    const bool outOfDepth = band > 0.0f && std::abs(at.z - std::clamp(at.z, -band, band)) > depthReach;
    if ((pinned && !kickOnly) || (outOfDepth && gap <= style_.kickReach)) {
        Lure(-side, now);
        return;
    }
    const float ex = gap > style_.reach && !kickOnly ? dx - side * (style_.reach - kArriveSlack) : 0.0f;
    const float ez = std::abs(dz) > depthReach ? dz : 0.0f;
    if (ex != 0.0f || ez != 0.0f) {
        turnFrames_ = 0;
        pressPending_ = false;
        Walk(me, band, ex, ez, now);
        return;
    }
    if (TurnTowards(combat, dx)) return;
    Hold(me, now);
    if (downed && nearest->enemyState != U::KNOCKDOWNGROUNDED) return;
    Attack(player, now, kickOnly || gap > style_.reach);
}

bool AutoplayBot::BreakCrateInTheWay(engine::World& world, engine::GameObject& player, glm::vec3 me, float ex, double now) {
    const float dir = ex > 0.0f ? 1.0f : -1.0f;
    const BreakableObject* inTheWay = nullptr;
    float closest = std::min(kCrateAhead, std::abs(ex));
    if (cratesListedAt_ < 0.0 || now - cratesListedAt_ >= kCrateListSeconds) {
        crates_.clear();
        world.FindObjectsOfType(foundCrates_);
        for (BreakableObject* b : foundCrates_) crates_.emplace_back(b);
        cratesListedAt_ = now;
    }
    for (const engine::Ref<BreakableObject>& crate : crates_) {
        const BreakableObject* b = crate.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        const glm::vec3 at = b->transform().position();
        const float ahead = (at.x - me.x) * dir;
        if (ahead > 0.0f && ahead < closest && std::abs(at.z - me.z) < kCrateDepth) {
            closest = ahead;
            inTheWay = b;
        }
    }
    if (!inTheWay) return false;
    const PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    if (TurnTowards(combat, dir)) return true;
    Hold(me, now);
    Attack(player, now, false);
    return true;
}

bool AutoplayBot::TurnTowards(const PlayerCombat& combat, float dx) {
    if (Facing(combat) * dx < 0.0f && turnFrames_ < 2) {
        ++turnFrames_;
        Stick(glm::vec2(dx >= 0.0f ? -1.0f : 1.0f, 0.0f));
        return true;
    }
    turnFrames_ = 0;
    return false;
}

void AutoplayBot::Walk(glm::vec3 me, float band, float ex, float ez, double now) {
    // Outside the depth band the fighter only comes back in depth, and only while the
    // stick also points along the street; it never goes further out.
    if (band > 0.0f && std::abs(me.z) >= band) {
        if (ez * me.z > 0.0f) ez = 0.0f;
        if (ez != 0.0f && ex == 0.0f) ex = kSideways;
    }
    if (ex == 0.0f && ez == 0.0f) {
        Hold(me, now);
        return;
    }
    Stick(glm::normalize(glm::vec2(-ex, -ez)));
    // Held towards somewhere without getting anywhere: stuck on something unseen.
    if (stuckSince_ < 0.0 || glm::length(glm::vec2(me.x - stuckAt_.x, me.z - stuckAt_.z)) > kStuckMove) {
        stuckAt_ = me;
        stuckSince_ = now;
    } else if (now - stuckSince_ > style_.stuckTime) {
        Lure(ex > 0.0f ? -1.0f : 1.0f, now);
    }
}

void AutoplayBot::Hold(glm::vec3 me, double now) {
    Stick(glm::vec2(0.0f));
    stuckAt_ = me;
    stuckSince_ = now;
}

void AutoplayBot::Lure(float side, double now) {
    lureSide_ = side;
    lureUntil_ = now + style_.lureTime;
    approachSince_ = -1.0;
    stuckSince_ = -1.0;
}

bool AutoplayBot::ApproachStalled(float gap, double now) {
    // Getting closer, or the enemy backing away, starts the measure again.
    if (approachSince_ < 0.0 || gap < approachBest_ - kProgress || gap > approachBest_ + kRetreat) {
        approachBest_ = gap;
        approachSince_ = now;
        return false;
    }
    return now - approachSince_ > style_.stallTime;
}

void AutoplayBot::Guard(const EnemyAI* threat, double now) {
    if (!threat) {
        threat_ = nullptr;
        threatIgnored_ = false;
        guardAt_ = -1.0;
        if (guardHeld_) {
            Release("Defend");
            guardHeld_ = false;
        }
        return;
    }
    if (threat_.get() != &threat->gameObject()) {
        // A new swing: seen or missed, and if seen, answered after a reaction time. The
        // guard raised for the last one comes down first, as a person's does between two
        // attackers' swings; held on, it would never leave room for a blow of its own.
        if (guardHeld_) {
            Release("Defend");
            guardHeld_ = false;
        }
        threat_ = &threat->gameObject();
        threatIgnored_ = rng_.Value() > style_.noticeChance;
        guardAt_ = threatIgnored_ ? -1.0 : now + Between(style_.reactionMin, style_.reactionMax);
    }
    if (!guardHeld_ && guardAt_ >= 0.0 && now >= guardAt_) {
        Press("Defend");
        guardHeld_ = true;
        pressPending_ = false;
    }
}

void AutoplayBot::Attack(engine::GameObject& player, double now, bool kicksOnly) {
    const PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    const UnitState* state = player.GetComponent<UnitState>();
    if (!state || !combat.isGrounded) return;
    const U s = state->currentState;
    if (SwingIfArmed(combat, s, now)) return;
    const std::vector<DamageObject>& chain = kickChain_ ? combat.KickCombo : combat.PunchCombo;
    const bool lastStep = combat.attackNum >= static_cast<int>(chain.size()) - 1;
    const bool ready = s == U::IDLE || s == U::WALK;
    // Inside a step of the chain being played, one press queues the next step.
    const bool inChain = (s == (kickChain_ ? U::KICK : U::PUNCH)) && !lastStep &&
                         !(kickChain_ ? combat.continueKickCombo : combat.continuePunchCombo);
    if (!ready && !inChain) {
        pressPending_ = false;
        return;
    }
    if (!pressPending_) {
        pressPending_ = true;
        nextPressAt_ = now + Between(style_.pressMin, style_.pressMax);
        // A fresh chain: punches mostly, kicks for variety.
        if (ready) kickChain_ = kicksOnly || rng_.Value() < 0.3f;
        return;
    }
    if (now < nextPressAt_) return;
    pressPending_ = false;
    const char* action = kickChain_ ? "Kick" : "Punch";
    Press(action);
    Release(action);
}

void AutoplayBot::UseMedicKitIfLow(engine::World& world, engine::GameObject& player, double now) {
    const HealthSystem* health = player.GetComponent<HealthSystem>();
    if (!health || health->MaxHp <= 0 || now < nextMedicAt_) return;
    if (static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp) >= style_.lowHealth) return;
    // The kit count is on the button; with none left a press would only open the store.
    if (engine::PlayerPrefs::GetInt("Player_Medic", 0) < 1) return;
    nextMedicAt_ = now + style_.medicPause;
    if (engine::Button* medic = menu_.Find(world, "medic_presssed", std::nullopt, false)) Tap(*medic);
}
