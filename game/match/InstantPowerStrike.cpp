/*
 * Hits the enemies the main camera can see and plays a short screen look over the hit.
 * StartCurrent gathers the targets, strikes them in the same call, then sets elapsed_ to 0, which
 * hands the rest to Update. Update advances elapsed_ and passes the fraction of duration to Pose,
 * and once the time is up it puts elapsed_ back to -1 and hides the visual. CanStrike uses the
 * same target list and the same idle test, so the button and the blow agree on who counts.
 */
#include "game/match/InstantPowerStrike.h"

#include <algorithm>
#include <vector>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/combat/PowerBlow.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/opponents/IPowerButtonEnemy.h"

using engine::GameObject;

ALLEY_TYPE(InstantPowerStrike)
void InstantPowerStrike::Describe(engine::Schema<InstantPowerStrike>& s) {
    using S = InstantPowerStrike;
    s.field("damage", &S::damage, engine::NumberRange::AtLeast(0))
        .field("duration", &S::duration, engine::NumberRange::AtLeast(0))
        .field("sfx", &S::sfx)
        .field("burstEffect", &S::burstEffect)
        .field("visual", &S::visual)
        .field("flash", &S::flash)
        .field("shockwave", &S::shockwave)
        .field("glow", &S::glow)
        .field("label", &S::label)
        .method("StartCurrent", &S::StartCurrent);
}

namespace {

// A living enemy whose body the main camera sees.
bool OnScreen(const GameObject& object) {
    if (object.isDestroyed() || !object.activeInHierarchy() || !object.CompareTag("Enemy")) return false;
    const auto* enemy = object.GetComponent<IPowerButtonEnemy>();
    return enemy && !enemy->IsDead() && enemy->IsMeshVisible();
}

void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = std::clamp(a, 0.0f, 1.0f);
}

void SetScale(engine::Graphic* g, float s) {
    if (g) g->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

}  // namespace

void InstantPowerStrike::Start() {
    // If StartCurrent has already run, elapsed_ is 0 or more and the look must stay visible.
    if (elapsed_ < 0.0f && visual) visual->SetActive(false);
}

std::vector<engine::Ref<GameObject>> InstantPowerStrike::TargetsOnScreen() const {
    std::vector<engine::Ref<GameObject>> targets;
    for (const auto& o : gameObject().world().objects()) {
        if (OnScreen(*o)) targets.emplace_back(o.get());
    }
    return targets;
}

bool InstantPowerStrike::CanStrike() const { return elapsed_ < 0.0f && !TargetsOnScreen().empty(); }

void InstantPowerStrike::StartCurrent() {
    // Listed first: a blow spawns effects, and a killed enemy is retagged, while we strike.
    const std::vector<engine::Ref<GameObject>> targets = TargetsOnScreen();
    GameObject* player = GameObject::FindWithTag("Player");
    for (const engine::Ref<GameObject>& target : targets) {
        // Each reference is read again on its turn, so one that has become null during the earlier
        // blows is skipped.
        if (GameObject* enemy = target.get()) StrikeWithPower(*enemy, damage, player, burstEffect.get());
    }
    GlobalAudioPlayer::PlaySFX(sfx);
    elapsed_ = 0.0f;
    if (visual) visual->SetActive(true);
    // Sets the opening pose at once, otherwise the visual would appear with the last pose of the
    // previous use.
    Pose(0.0f);
}

void InstantPowerStrike::Update() {
    if (elapsed_ < 0.0f) return;
    elapsed_ += engine::Time::deltaTime();
    // With a duration of 0 this test fails on the first step, so the division below never sees a
    // zero.
    if (elapsed_ < duration) {
        Pose(elapsed_ / duration);
        return;
    }
    elapsed_ = -1.0f;
    if (visual) visual->SetActive(false);
}

// t runs 0..1 over the look: the flash dies fast, the shockwave eases out to beyond the
// screen's edges, the glow and the label linger a little longer.
void InstantPowerStrike::Pose(float t) {
    // Quadratic ease-out: at t = 0.5 out is already 0.75, which puts the shockwave at scale 2.675
    // of its final 3.5.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    SetAlpha(flash.get(), 0.8f * (1.0f - t) * (1.0f - t) * (1.0f - t));
    SetScale(shockwave.get(), 0.2f + 3.3f * out);
    SetAlpha(shockwave.get(), 1.0f - t);
    SetScale(glow.get(), 0.4f + 0.9f * out);
    // The factor holds the glow at full alpha until t = 0.6; the label's factor of 4 holds it
    // until t = 0.75.
    SetAlpha(glow.get(), std::min(1.0f, 2.5f * (1.0f - t)));
    // Grows from 0.6 to about 1.08 in the first 15 percent, then settles slowly to 1.0.
    SetScale(label.get(), t < 0.15f ? 0.6f + 3.2f * t : 1.08f - 0.08f * t);
    SetAlpha(label.get(), std::min(1.0f, 4.0f * (1.0f - t)));
}
