/*
 * Describes the fields of a blow to the engine's schema, which ties the names used in data to the
 * members and their permitted ranges, and defines the constructor for blows made in code.
 */
#include "game/combat/DamageObject.h"

#include "engine/anim/AnimClip.h"
#include "engine/core/Schema.h"

ALLEY_TYPE(DamageObject)
void DamageObject::Describe(engine::Schema<DamageObject>& s) {
    // Damage and times may be 0, while animationSpeed and CollSize must be greater than 0. Forces,
    // collDistance and collHeight have no range, so negative values are accepted. The strings are
    // the names data uses, so renaming one breaks existing data even if the member keeps its name.
    s.field("animTrigger", &DamageObject::animTrigger)
        .field("damage", &DamageObject::damage, engine::NumberRange::AtLeast(0))
        .field("duration", &DamageObject::duration, engine::NumberRange::AtLeast(0))
        .field("comboResetTime", &DamageObject::comboResetTime, engine::NumberRange::AtLeast(0))
        .field("forwardForce", &DamageObject::forwardForce)
        .field("knockBackForce", &DamageObject::knockBackForce)
        .field("hitSFX", &DamageObject::hitSFX)
        .field("knockDown", &DamageObject::knockDown)
        .field("slowMotionEffect", &DamageObject::slowMotionEffect)
        .field("DefenceOverride", &DamageObject::DefenceOverride)
        .field("Zoom", &DamageObject::Zoom)
        .field("isGroundAttack", &DamageObject::isGroundAttack)
        .field("animationClip", &DamageObject::animationClip)
        .field("animationSpeed", &DamageObject::animationSpeed, engine::NumberRange::Above(0))
        .field("CollSize", &DamageObject::CollSize, engine::NumberRange::Above(0))
        .field("collDistance", &DamageObject::collDistance)
        .field("collHeight", &DamageObject::collHeight)
        .field("hitTime", &DamageObject::hitTime, engine::NumberRange::AtLeast(0))
        .field("inflictor", &DamageObject::inflictor);
}

// Fields not listed here keep the defaults from the header, such as a duration of 1 second.
DamageObject::DamageObject(int damage, engine::Ref<engine::GameObject> inflictor) : damage(damage), inflictor(inflictor) {}
