// AutoplayBot, weapon side: the level's own attack on bat and sword levels.
#include "engine/core/GameObject.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/PlayerCombat.h"

using U = UNITSTATE;

namespace {
bool Held(const engine::Ref<engine::GameObject>& hand) { return hand && hand->activeSelf(); }
}  // namespace

const char* AutoplayBot::LevelSwing(const PlayerCombat& combat) {
    if (Held(combat.BaseBallBatInHand) && !combat.BaseBallBat_Attack.empty()) return "AllinOne_BaseBallBat";
    if (Held(combat.SwordInHand) && !combat.SwordAttack.empty()) return "AllinOne_Sword";
    return nullptr;
}

bool AutoplayBot::SwingIfArmed(const PlayerCombat& combat, U s, double now) {
    const char* swing = LevelSwing(combat);
    if (!swing) return false;
    // A swing plays to its end (the sword's may be cut short once it opens the next).
    const bool ready = s == U::IDLE || s == U::WALK || (s == U::SwordAttacks && combat.CanAttackNext);
    if (!ready) {
        pressPending_ = false;
        return true;
    }
    if (!pressPending_) {
        pressPending_ = true;
        nextPressAt_ = now + Between(style_.pressMin, style_.pressMax);
        return true;
    }
    if (now < nextPressAt_) return true;
    pressPending_ = false;
    Press(swing);
    return true;
}
