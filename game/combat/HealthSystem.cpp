/*
 * Keeps a fighter's health points and tells the rest of the game about them. Start picks the
 * starting amount by tag and level; damage and healing then go through one clamped sum and end by
 * raising the shared change event. Damage also sends the death message and colours the player's
 * bar. The divisions rely on MaxHp being at least 1, which the schema asks for.
 */
#include "game/combat/HealthSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"
#include "game/progression/SavedValues.h"
#include "game/progression/game_data.h"

namespace {

constexpr int kLateLevelEnemyHp = 20;
constexpr int kLateLevelBossHp = 40;
constexpr int kFirstLevelWithFixedEnemyHp = 3;
// The health upgrade bar writes its key only when it first wakes; until then the fighter
// is on the bar's first step, not on a step of 0 that would start the player dead.
constexpr int kUpgradeStepBeforeBarWakes = 1;
// The comparison is strict: with 20 points, 5 left is 0.25 and red, while 6 left is 0.3 and still
// white.
constexpr float kRedBelow = 0.3f;
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Wide arithmetic so a huge hit (the fire effects take 600000) or heal cannot overflow.
int ClampedSum(int hp, long long change, int maxHp) {
    // With 12 of 20 points, a change of -600000 gives 0 and a change of +30 gives 20. The result
    // lies within 0..maxHp, so the cast back to int loses nothing.
    return static_cast<int>(std::clamp(static_cast<long long>(hp) + change, 0LL, static_cast<long long>(maxHp)));
}

}  // namespace

ALLEY_TYPE(HealthSystem)
void HealthSystem::Describe(engine::Schema<HealthSystem>& s) {
    s.field("IsBoss", &HealthSystem::IsBoss)
        .field("MaxHp", &HealthSystem::MaxHp, engine::NumberRange::AtLeast(1))
        .field("CurrentHp", &HealthSystem::CurrentHp, engine::NumberRange::AtLeast(0))
        .field("invulnerable", &HealthSystem::invulnerable)
        .field("HUDPortrait", &HealthSystem::HUDPortrait)
        .field("PlayerName", &HealthSystem::PlayerName)
        .field("Health_Bar", &HealthSystem::Health_Bar)
        .field("currentHp_Float", &HealthSystem::currentHp_Float, engine::NumberRange::AtLeast(0))
        .field("maxHp_Float", &HealthSystem::maxHp_Float, engine::NumberRange::AtLeast(0))
        .method("SubstractHealth", &HealthSystem::SubstractHealth)
        .method("AddHealth", &HealthSystem::AddHealth)
        .method("SendHealthUpdateEvent", &HealthSystem::SendHealthUpdateEvent);
}

void HealthSystem::Start() {
    SendHealthUpdateEvent();
    engine::GameObject& self = gameObject();
    if (self.CompareTag("Player")) {
        // The bar is looked up by tag and replaces any reference loaded from the scene; without
        // one the fighter still works, only with no bar to fill.
        Health_Bar = engine::GameObject::FindWithTag("health_bar");
        if (!Health_Bar) engine::Log::Info("No object tagged 'health_bar' found for " + self.name);
        const int fighter = game_data::Instance()->get_ist_character_no();
        const int step = engine::PlayerPrefs::GetInt(saved::UpgradeKey(fighter, "health"), kUpgradeStepBeforeBarWakes);
        // The step multiplies the loaded maximum: 20 points at step 3 become 60, and the fighter
        // starts full. Running this twice on one object would multiply twice.
        MaxHp = CurrentHp = MaxHp * step;
    } else if (self.CompareTag("Enemy") && game_data::Instance()->level_no >= kFirstLevelWithFixedEnemyHp) {
        // From level 3 on, the values from the scene are replaced: 40 for a boss, 20 for other
        // enemies. On earlier levels enemies keep what the scene gave them.
        MaxHp = CurrentHp = IsBoss ? kLateLevelBossHp : kLateLevelEnemyHp;
    }
}

void HealthSystem::SubstractHealth(int damage) {
    engine::GameObject& self = gameObject();
    if (!invulnerable) {
        // Widened before the sign is changed, because the lowest int has no positive counterpart
        // in int.
        CurrentHp = ClampedSum(CurrentHp, -static_cast<long long>(damage), MaxHp);
        if (isDead()) {
            // The tag changes before the message goes out, so receivers of "Death" and later
            // searches for "Enemy" no longer find this fighter under its old tag.
            if (self.CompareTag("Enemy")) self.SetTag("dead");
            self.SendMessage("Death");
        }
    }
    // Refreshed even when an invulnerable fighter lost nothing, because the bar's fraction below
    // is computed from these copies.
    currentHp_Float = static_cast<float>(CurrentHp);
    maxHp_Float = static_cast<float>(MaxHp);
    if (self.CompareTag("Player")) {
        // A player whose bar is missing or has no image skips the drawing, but the event at the
        // end is still raised.
        if (engine::Image* bar = BarImage()) {
            const float fraction = currentHp_Float / maxHp_Float;
            bar->SetFillAmount(fraction);
            bar->color = fraction < kRedBelow ? kRed : kWhite;
        }
    }
    SendHealthUpdateEvent();
}

void HealthSystem::AddHealth(int amount) {
    CurrentHp = ClampedSum(CurrentHp, amount, MaxHp);
    // Only damage recolours the bar, so a red bar stays red after a heal.
    engine::Image* bar = CompareTag("Player") ? BarImage() : nullptr;
    // The casts are needed: in whole numbers 15 / 20 would be 0 and empty the bar.
    if (bar) bar->SetFillAmount(static_cast<float>(CurrentHp) / static_cast<float>(MaxHp));
    SendHealthUpdateEvent();
}

void HealthSystem::SendHealthUpdateEvent() {
    // The event is shared by all fighters, so listeners have to use the object passed along to
    // tell whose health changed.
    onHealthChange.Raise(static_cast<float>(CurrentHp) / static_cast<float>(MaxHp), &gameObject());
}

// Null when there is no bar object or it carries no image, so callers test the result.
engine::Image* HealthSystem::BarImage() const { return Health_Bar ? Health_Bar->GetComponent<engine::Image>() : nullptr; }
