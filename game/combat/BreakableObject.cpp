/*
 * Responds to a blow on a prop: it plays the sound, places debris, rolls for an item and finally
 * may destroy itself. Every part is optional and is skipped when its field is empty or unset. A
 * prop without destroyOnHit stays in place and goes through the same steps at the next blow.
 */
#include "game/combat/BreakableObject.h"

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/effects/GlobalAudioPlayer.h"

namespace {
constexpr float kItemPopSpeed = 8.0f;
const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

ALLEY_TYPE(BreakableObject)
void BreakableObject::Describe(engine::Schema<BreakableObject>& s) {
    s.field("hitSFX", &BreakableObject::hitSFX)
        .field("destroyedGO", &BreakableObject::destroyedGO)
        .field("orientToImpactDir", &BreakableObject::orientToImpactDir)
        .field("spawnItem", &BreakableObject::spawnItem)
        .field("spawnChance", &BreakableObject::spawnChance, engine::NumberRange::AtLeast(0))
        .field("destroyOnHit", &BreakableObject::destroyOnHit);
}

void BreakableObject::Start() { gameObject().SetLayer(engine::Layers::NameToLayer("DestroyableObject")); }

void BreakableObject::Hit(DamageObject& d) {
    const glm::vec3 here = transform().position();
    if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, here);
    if (const engine::GameObject* debris = destroyedGO.get()) {
        engine::GameObject& copy = engine::Instantiate(*debris, here, kUnrotated);
        const engine::GameObject* attacker = d.inflictor.get();
        // With the prop at x 3, an attacker at x 5 gives dx 2 and debris looking along +z; one at
        // x 1 gives -2 and -z. A blow without an inflictor counts as 0, which leaves the debris
        // unrotated.
        const float dx = attacker ? attacker->transform().position().x - here.x : 0.0f;
        // An attacker straight above or below gives no side to turn to.
        if (orientToImpactDir && dx != 0.0f) copy.transform().LookAlong({0.0f, 0.0f, dx > 0.0f ? 1.0f : -1.0f});
    }
    // The item is tested first, so a prop without one uses up no random number.
    if (const engine::GameObject* item = spawnItem.get(); item && engine::Random::Percent() < spawnChance) {
        engine::GameObject& drop = engine::Instantiate(*item, here, kUnrotated);
        // An item without a rigidbody simply stays where it was placed.
        if (auto* body = drop.GetComponent<engine::Rigidbody>()) body->SetVelocity({0.0f, kItemPopSpeed, 0.0f});
    }
    if (destroyOnHit) engine::Destroy(&gameObject());
}
