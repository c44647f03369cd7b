/*
 * Checks the distance to the known players after each frame's updates and gives the pickup to the
 * first one in range. The player list is filled at start and searched again while its first entry
 * is missing.
 */
#include "game/combat/HealthPickup.h"

#include <glm/glm.hpp>

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/combat/HealthSystem.h"
#include "game/effects/GlobalAudioPlayer.h"

ALLEY_TYPE(HealthPickup)
void HealthPickup::Describe(engine::Schema<HealthPickup>& s) {
    s.field("RestoreHP", &HealthPickup::RestoreHP)
        .field("pickupSFX", &HealthPickup::pickupSFX)
        .field("pickupEffect", &HealthPickup::pickupEffect)
        .field("pickUpRange", &HealthPickup::pickUpRange, engine::NumberRange::AtLeast(0));
}

void HealthPickup::Start() {
    Players.clear();
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Player")) Players.emplace_back(p);
}

void HealthPickup::LateUpdate() {
    // A destroyed object can still get this call, and without the test it could heal a second
    // time.
    if (gameObject().isDestroyed()) return;
    // A player created after this pickup started (the level's start-up makes the fighter)
    // is looked for again.
    if (Players.empty() || !Players.front()) Start();
    const glm::vec3 here = transform().position();
    for (const auto& ref : Players) {
        engine::GameObject* player = ref.get();
        // The limit is exclusive: at a range of 1 a player exactly 1 away gets nothing, and a
        // range of 0 can never be met.
        if (!player || glm::distance(player->transform().position(), here) >= pickUpRange) continue;
        // The pickup is used up even if the player is already at full health or has no
        // HealthSystem.
        if (HealthSystem* health = player->GetComponent<HealthSystem>()) health->AddHealth(RestoreHP);
        if (const engine::GameObject* effect = pickupEffect.get()) {
            engine::Instantiate(*effect, here, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, here);
        engine::Destroy(&gameObject());
        return;
    }
}
