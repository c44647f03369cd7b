// The bot in the ring: the fight runs along world z (the stick's x), the opponent keeps to
// a line just beside the fighter's, where blows reach. The bot closes to punching range,
// raises its guard when it sees the opponent wind up, and throws the one-button punch when
// the opponent is open: not behind its guard, and not already out of reach.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitState.h"
#include "game/opponents/BoxerAI.h"
#include "game/opponents/EnemyAI.h"

using U = UNITSTATE;

namespace {
// Fight-line gaps: the bot walks in beyond kCloseIn, backs off inside kTooClose, and its
// punches reach up to kPunchReach.
constexpr float kCloseIn = 1.0f;
constexpr float kTooClose = 0.6f;
constexpr float kPunchReach = 1.25f;
// A swing this far along the line can reach the fighter.
constexpr float kSwingReach = 2.0f;
// The opponent keeps to its line beside the fighter; the fighter keeps to the depth it
// started at (the middle of the ring), coming back when knock-backs move it further.
constexpr float kLineSlack = 0.3f;
constexpr float kDepthSlack = 0.4f;
// Where the opponent stands beside the fighter when it has no line of its own.
constexpr float kDefaultLine = 0.8f;
}  // namespace

void AutoplayBot::Box(engine::World& world, engine::GameObject& player, double now) {
    const glm::vec3 me = player.transform().position();
    const EnemyAI* opponent = nullptr;
    float best = 1e30f;
    world.FindGameObjectsWithTag("Enemy", enemies_);
    for (engine::GameObject* g : enemies_) {
        const EnemyAI* e = g->GetComponent<EnemyAI>();
        if (!e || e->isDead) continue;
        const float d = glm::distance(g->transform().position(), me);
        if (d < best) {
            best = d;
            opponent = e;
        }
    }
    UseMedicKitIfLow(world, player, now);
    if (!opponent) {
        Guard(nullptr, now);
        Hold(me, now);
        return;
    }
    const glm::vec3 at = opponent->transform().position();
    const float gap = at.z - me.z;
    const BoxerAI* boxer = opponent->gameObject().GetComponent<BoxerAI>();
    const float line = boxer ? boxer->lineOffset : kDefaultLine;
    const float offLine = (me.x - at.x) - line;

    const bool swinging = opponent->enemyState == U::ATTACK && std::abs(gap) < kSwingReach;
    Guard(swinging ? opponent : nullptr, now);
    if (guardHeld_) {
        Hold(me, now);
        return;
    }

    // The stick's x moves along the fight line, its y along -x.
    if (!ringDepthSet_) {
        ringDepth_ = me.x;
        ringDepthSet_ = true;
    }
    float sx = 0.0f;
    float sy = 0.0f;
    if (gap > kCloseIn) sx = 1.0f;
    if (gap < kTooClose) sx = -1.0f;
    const float drift = me.x - ringDepth_;
    if (std::abs(drift) > kDepthSlack) sy = drift > 0.0f ? 1.0f : -1.0f;
    const PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    const UnitState* state = player.GetComponent<UnitState>();
    const U s = state ? state->currentState : U::IDLE;
    const bool ready = (s == U::IDLE || s == U::WALK) && combat.CanAttack && combat.isGrounded;
    const bool inReach = gap > 0.0f && gap <= kPunchReach && std::abs(offLine) <= kLineSlack;
    const bool open = opponent->enemyState != U::DEFEND && opponent->enemyState != U::KNOCKDOWN &&
                      opponent->enemyState != U::KNOCKDOWNGROUNDED && opponent->enemyState != U::STANDUP;
    if (ready && inReach && open) {
        Hold(me, now);
        if (!pressPending_) {
            pressPending_ = true;
            nextPressAt_ = now + Between(style_.pressMin, style_.pressMax);
        } else if (now >= nextPressAt_) {
            pressPending_ = false;
            Press("AllinOne");
            Release("AllinOne");
        }
        return;
    }
    pressPending_ = false;
    if (sx == 0.0f && sy == 0.0f) {
        Hold(me, now);
        return;
    }
    Stick(glm::normalize(glm::vec2(sx, sy)));
}
