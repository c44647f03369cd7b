/*
 * Packs one blow into a DamageObject, delivers it synchronously, then shows the burst.
 */
#include "game/combat/PowerBlow.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamagable.h"
#include "game/effects/EffectPool.h"

void StrikeWithPower(engine::GameObject& enemy, int damage, engine::GameObject* attacker, const engine::GameObject* burst) {
    auto* receiver = enemy.GetComponent<IDamagable<DamageObject>>();
    // Leaving here also skips the burst.
    if (!receiver) return;
    DamageObject blow(damage, engine::Ref<engine::GameObject>(attacker));
    // Both flags must be set before Hit, which receives this object.
    blow.knockDown = true;
    blow.DefenceOverride = true;
    receiver->Hit(blow);
    if (burst) {
        EffectPool::Show(*burst, enemy.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    }
}
