/*
 * Turns a blow into instant feedback and a delayed push. Hit fires the trigger, sound and
 * particles at once but only stores a velocity in addForce, which the next FixedUpdate hands to
 * the rigidbody and clears.
 */
#include "game/combat/TrainingDummy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/GlobalAudioPlayer.h"

ALLEY_TYPE(TrainingDummy)
void TrainingDummy::Describe(engine::Schema<TrainingDummy>& s) {
    s.field("HitSound", &TrainingDummy::HitSound)
        .field("Particles", &TrainingDummy::Particles)
        .field("animator", &TrainingDummy::animator)
        .field("addForce", &TrainingDummy::addForce);
}

void TrainingDummy::Start() { animator = gameObject().GetComponentInChildren<engine::Animator>(); }

void TrainingDummy::FixedUpdate() {
    if (addForce == glm::vec3(0.0f)) return;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(addForce);
    addForce = glm::vec3(0.0f);
}

void TrainingDummy::Hit(DamageObject& d) {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Hit");
    GlobalAudioPlayer::PlaySFXAtPosition(HitSound, transform().position());
    const engine::GameObject* attacker = d.inflictor.get();
    const bool attackerOnMinusSide = attacker && attacker->transform().position().x < transform().position().x;
    // With knockBackForce 5, an attacker at smaller x gives -1 * -5 = +5, away from it; no
    // attacker, or one at equal x, gives -5. A second blow before the physics step replaces the
    // first.
    addForce = glm::vec3(attackerOnMinusSide ? -1.0f : 1.0f, 0.0f, 0.0f) * -d.knockBackForce;
    for (const auto& particles : Particles) {
        if (engine::ParticleSystem* p = particles.get()) p->Play();
    }
}
