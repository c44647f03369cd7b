// The bot's use of the HUD's power buttons: the hurricane when enemies close in on both
// sides or crowd the fighter, the air strike on a group along the street, the sword when
// bare fists face several enemies or the boss. A button that is cooling down is covered by
// its overlay, so a tap on it does not take.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/PlayerCombat.h"
#include "game/opponents/EnemyAI.h"

namespace {
// Inside the hurricane's catch and the air strike's bombs, with a little to spare.
constexpr float kCrowdReach = 3.0f;
constexpr float kStrikeReach = 8.0f;
constexpr int kCrowd = 3;
constexpr int kGroup = 3;
// The sword's swings sweep this far ahead of the fighter; it is worth drawing for this many
// enemies there, or for the boss alone.
constexpr float kSwordAhead = 2.5f;
constexpr float kSwordDepth = 1.0f;
constexpr int kSwordCrowd = 2;
// A tap that took is not followed by another press this soon. After a hurricane the fight
// goes on a while before the next: wind after wind holds the enemies up where blows barely
// reach them, and the level would never end.
constexpr double kPowerPause = 1.0;
constexpr double kWindPause = 20.0;
}  // namespace

void AutoplayBot::UsePowers(engine::World& world, const engine::GameObject& player, double now) {
    DrawSwordIfCrowded(world, player, now);
    if (now < nextPowerAt_) return;
    const glm::vec3 me = player.transform().position();
    int near = 0;
    int left = 0;
    int right = 0;
    int inReach = 0;
    world.FindGameObjectsWithTag("Enemy", enemies_);
    for (engine::GameObject* g : enemies_) {
        const EnemyAI* e = g->GetComponent<EnemyAI>();
        if (!e || e->isDead) continue;
        const glm::vec3 at = g->transform().position();
        const float dx = at.x - me.x;
        if (std::abs(dx) <= kStrikeReach) ++inReach;
        if (std::hypot(dx, at.z - me.z) > kCrowdReach) continue;
        ++near;
        ++(dx < 0.0f ? left : right);
    }
    const bool surrounded = (left > 0 && right > 0) || near >= kCrowd;
    const char* method = surrounded ? "Refresh_Hurricane" : inReach >= kGroup ? "Call_Air_Strike" : nullptr;
    if (!method) return;
    engine::Button* button = menu_.Find(world, method);
    if (button && Tap(*button)) nextPowerAt_ = now + (surrounded ? kWindPause : kPowerPause);
}

void AutoplayBot::DrawSwordIfCrowded(engine::World& world, const engine::GameObject& player, double now) {
    if (now < nextSwordAt_) return;
    const PlayerCombat* combat = player.GetComponent<PlayerCombat>();
    // A weapon in the fist (the level's, a gun, a picked-up one) keeps its own swing or shot.
    if (!combat || LevelSwing(*combat) || combat->currentWeapon || (combat->GunInHand && combat->GunInHand->activeSelf())) return;
    const glm::vec3 me = player.transform().position();
    const float facing = static_cast<float>(Sign(combat->currentDirection));
    int ahead = 0;
    bool boss = false;
    for (engine::GameObject* g : enemies_) {
        const EnemyAI* e = g->GetComponent<EnemyAI>();
        if (!e || e->isDead) continue;
        const glm::vec3 at = g->transform().position();
        const float along = (at.x - me.x) * facing;
        if (along < 0.0f || along > kSwordAhead || std::abs(at.z - me.z) > kSwordDepth) continue;
        ++ahead;
        const HealthSystem* health = g->GetComponent<HealthSystem>();
        boss = boss || (health && health->IsBoss);
    }
    if (ahead < kSwordCrowd && !boss) return;
    engine::Button* button = menu_.Find(world, "Refresh_Sword");
    if (button && Tap(*button)) nextSwordAt_ = now + kPowerPause;
}
