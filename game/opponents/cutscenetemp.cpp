/*
 * Drives the intro by physics contacts. Touching the "LastWall" trigger gives the fighter a
 * Rigidbody so that it falls, and hitting "lastground" sets the "last" animator trigger and starts
 * Fade, which shows the fader.
 */
#include "game/opponents/cutscenetemp.h"

#include "engine/anim/Animator.h"
#include "engine/core/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

ALLEY_TYPE(cutscenetemp)
void cutscenetemp::Describe(engine::Schema<cutscenetemp>& s) {
    s.field("Fader", &cutscenetemp::Fader)
        .field("jumpsound", &cutscenetemp::jumpsound)
        .field("source", &cutscenetemp::source)
        .method("PlayJumpSound", &cutscenetemp::PlayJumpSound);
}

void cutscenetemp::Awake() { source = GetComponent<engine::AudioSource>(); }

void cutscenetemp::OnTriggerEnter(engine::Collider& other) {
    // The Rigidbody doubles as the mark that the fall has begun, so touching the wall again does
    // not add a second one.
    if (!other.gameObject().CompareTag("LastWall") || GetComponent<engine::Rigidbody>()) return;
    auto& body = gameObject().AddComponent<engine::Rigidbody>();
    // With all three axes frozen the fighter falls and lands without tipping over.
    body.freezeRotationX = true;
    body.freezeRotationY = true;
    body.freezeRotationZ = true;
}

void cutscenetemp::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("lastground")) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("last");
    engine::StartCoroutine(*this, Fade(), "Fade");
}

engine::Routine cutscenetemp::Fade() {
    // Measured in real time, so a time scale of 0 cannot hold the fader back.
    co_await engine::WaitForSecondsRealtime{0.0f};
    if (Fader) Fader->SetActive(true);
}

void cutscenetemp::PlayJumpSound() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(jumpsound);
}
