// AutoplayBot, weapon side: the level's own swing on bat and sword levels, firing or
// throwing a carried weapon at an enemy in line, taking an item it stands on, fetching a
// health kit when low, and reloading an empty gun.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuNavigation.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitState.h"
#include "game/combat/WeaponPickup.h"
#include "game/opponents/EnemyAI.h"

using U = UNITSTATE;

namespace {
// How far along the street a fired or thrown weapon is worth using, and how close in depth
// an enemy must stand to be in its line.
constexpr float kGunRange = 7.0f;
constexpr float kThrowRange = 5.0f;
constexpr float kLineDepth = 0.35f;
// Health share below which a kit lying this near along the street is fetched.
constexpr float kFetchHealthBelow = 0.6f;
constexpr float kFetchHealthWithin = 6.0f;
constexpr double kFetchGiveUp = 4.0;
constexpr int kItemTries = 2;

bool Held(const engine::Ref<engine::GameObject>& hand) { return hand && hand->activeSelf(); }

float Range(const Weapon& w) {
    if (w.weaponName == "Gun") return kGunRange;
    return w.weaponName == "Knife" || w.weaponName == "Rock" ? kThrowRange : 0.0f;
}
}  // namespace

const char* AutoplayBot::LevelSwing(const PlayerCombat& combat) {
    if (Held(combat.BaseBallBatInHand) && !combat.BaseBallBat_Attack.empty()) return "AllinOne_BaseBallBat";
    if (Held(combat.SwordInHand) && !combat.SwordAttack.empty()) return "AllinOne_Sword";
    return nullptr;
}

bool AutoplayBot::PressWhenReady(const char* action, bool ready, double now) {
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
    Press(action);
    Release(action);
    return true;
}

bool AutoplayBot::SwingIfArmed(const PlayerCombat& combat, U s, double now) {
    const char* swing = LevelSwing(combat);
    if (!swing) return false;
    // A swing plays to its end (the sword's may be cut short once it opens the next).
    return PressWhenReady(swing, s == U::IDLE || s == U::WALK || (s == U::SwordAttacks && combat.CanAttackNext), now);
}

bool AutoplayBot::ShootInLine(engine::GameObject& player, const EnemyAI* target, double now) {
    PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    const Weapon* weapon = combat.GetCurrentWeapon();
    if (!weapon || !target || Range(*weapon) <= 0.0f) return false;
    const glm::vec3 me = player.transform().position();
    const glm::vec3 at = target->transform().position();
    const float dx = at.x - me.x;
    if (std::abs(dx) > Range(*weapon) || std::abs(at.z - me.z) > kLineDepth) return false;
    // A downed enemy lies under the line of fire.
    if (target->enemyState == U::KNOCKDOWN || target->enemyState == U::KNOCKDOWNGROUNDED) return false;
    if (TurnTowards(combat, dx)) return true;
    Hold(me, now);
    const UnitState* state = player.GetComponent<UnitState>();
    const U s = state ? state->currentState : U::IDLE;
    return PressWhenReady("Punch", combat.isGrounded && (s == U::IDLE || s == U::WALK), now);
}

bool AutoplayBot::TakeItemAtHand(engine::GameObject& player, double now) {
    const PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    const engine::GameObject* item = combat.itemInRange.get();
    if (!item || !item->GetComponent<WeaponPickup>() || combat.currentWeapon || !combat.isGrounded) return false;
    // On a weapon level the fist holds the level's weapon; a punch there is a swing.
    if (LevelSwing(combat)) return false;
    // One that will not come after a few tries is left lying.
    if (itemTried_.get() != item) {
        itemTried_ = combat.itemInRange;
        itemTries_ = 0;
    }
    if (itemTries_ >= kItemTries) return false;
    const UnitState* state = player.GetComponent<UnitState>();
    const U s = state ? state->currentState : U::IDLE;
    Hold(player.transform().position(), now);
    const bool wasPending = pressPending_;
    PressWhenReady("Punch", s == U::IDLE || s == U::WALK, now);
    if (wasPending && !pressPending_) ++itemTries_;
    return true;
}

bool AutoplayBot::FetchHealth(engine::World& world, engine::GameObject& player, double now) {
    const HealthSystem* health = player.GetComponent<HealthSystem>();
    if (!health || health->MaxHp <= 0) return false;
    if (static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp) >= kFetchHealthBelow) return false;
    const PlayerMovement* movement = player.GetComponent<PlayerMovement>();
    const float band = movement ? movement->Z_AxisMaxMovement : 0.0f;
    const glm::vec3 me = player.transform().position();
    HealthPickup* nearest = nullptr;
    float best = kFetchHealthWithin;
    world.FindObjectsOfType(kits_);
    for (HealthPickup* kit : kits_) {
        const glm::vec3 at = kit->transform().position();
        const float d = std::abs(at.x - me.x);
        // Off the street's walkable band, or sought too long already: out of reach.
        if (band > 0.0f && std::abs(at.z) > band) continue;
        if (kitSought_.get() == kit && now - kitSince_ > kFetchGiveUp) continue;
        if (d < best) {
            best = d;
            nearest = kit;
        }
    }
    if (!nearest) return false;
    if (kitSought_.get() != nearest) {
        kitSought_ = nearest;
        kitSince_ = now;
    }
    const glm::vec3 at = nearest->transform().position();
    Walk(me, band, at.x - me.x, at.z - me.z, now);
    return true;
}

void AutoplayBot::ReloadIfEmpty(engine::World& world, const PlayerCombat& combat, double now) {
    if (!Held(combat.GunInHand) || combat.currentWeapon || now < nextReloadAt_) return;
    engine::Button* reload = menu_.Find(world, "Reload", std::nullopt, false);
    if (!reload || !engine::MenuNavigation::Tappable(*reload)) return;
    nextReloadAt_ = now + Between(style_.reactionMin, style_.reactionMax) + style_.startDelay;
    engine::Input::InjectTap(engine::MenuNavigation::TapPoint(*reload));
}
