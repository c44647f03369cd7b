/*
 * Watches the air_strike_movement on the same object and, once the plane has flown far enough
 * along its path, runs Drop a single time. Drop collects the enemies near the player first and
 * then strikes them one by one.
 */
#include "game/opponents/AirStrikeBombing.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/ICombatEnemy.h"
#include "game/combat/PowerBlow.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/opponents/air_strike_movement.h"

using engine::GameObject;

ALLEY_TYPE(AirStrikeBombing)
void AirStrikeBombing::Describe(engine::Schema<AirStrikeBombing>& s) {
    using A = AirStrikeBombing;
    s.field("damage", &A::damage, engine::NumberRange::AtLeast(0))
        .field("reach", &A::reach, engine::NumberRange::AtLeast(0))
        .field("sfx", &A::sfx)
        .field("blast", &A::blast)
        .field("dropped", &A::dropped);
}

void AirStrikeBombing::Update() {
    const auto* flight = GetComponent<air_strike_movement>();
    if (dropped || !flight || !flight->call_destruction || !flight->player_trans) return;
    const glm::vec3 path = flight->final_pos - flight->start_pos;
    // A path of zero length has no direction and could not be normalized.
    if (glm::dot(path, path) <= 0.0f) return;
    // Projecting onto the path counts only forward travel, so sideways or vertical drift does not
    // matter. A plane that started at x 0 and flies towards x 120 gives 50 at x 50, and drops
    // there.
    const float along = glm::dot(transform().position() - flight->start_pos, glm::normalize(path));
    // The plane starts 50 units short of the player.
    if (along < 50.0f) return;
    // Set before the drop, so a strike that finds no player is spent as well and not retried each
    // frame.
    dropped = true;
    Drop();
}

void AirStrikeBombing::Drop() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return;
    const float x = player->transform().position().x;
    // Listed first: a blow spawns effects and a killed enemy is retagged while we strike.
    std::vector<engine::Ref<GameObject>> targets;
    for (const auto& object : gameObject().world().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || !object->CompareTag("Enemy")) continue;
        const auto* enemy = object->GetComponent<ICombatEnemy>();
        // Only x is compared, both ends included: with the player at x 20 and a reach of 9,
        // enemies from 11 to 29 are hit at whatever depth or height.
        if (enemy && !enemy->IsDead() && std::abs(object->transform().position().x - x) <= reach) {
            targets.emplace_back(object.get());
        }
    }
    for (const engine::Ref<GameObject>& target : targets) {
        // The handle is read again because an earlier blow in this loop may have removed this
        // enemy.
        if (GameObject* enemy = target.get()) StrikeWithPower(*enemy, damage, player, blast.get());
    }
    GlobalAudioPlayer::PlaySFX(sfx);
}
