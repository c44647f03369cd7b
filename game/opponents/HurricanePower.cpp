/*
 * Every LateUpdate() either runs the wind or ends it, depending on the count-down component on the
 * same object and on a player being found. While it runs, new enemies near the player join
 * caught_, entries that died or vanished are dropped, and the rest are pinned in their spinning
 * pose. Otherwise ReleaseAll() empties the list and gives the survivors their facing back, and
 * their AI too if the player is alive.
 */
#include "game/opponents/HurricanePower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/ICombatEnemy.h"
#include "game/combat/PlayerCombat.h"
#include "game/opponents/PowerCountDown.h"

using engine::GameObject;

ALLEY_TYPE(HurricanePower)
void HurricanePower::Describe(engine::Schema<HurricanePower>& s) {
    using H = HurricanePower;
    s.field("radius", &H::radius, engine::NumberRange::AtLeast(0))
        .field("spinSpeed", &H::spinSpeed)
        .field("lift", &H::lift)
        .field("swirlSpeed", &H::swirlSpeed)
        .field("swirl", &H::swirl);
}

namespace {
// The one test for who counts as an enemy, shared by catching, clean-up and release; dead,
// inactive or destroyed objects give null.
ICombatEnemy* LivingEnemy(const GameObject& object) {
    if (object.isDestroyed() || !object.activeInHierarchy() || !object.CompareTag("Enemy")) return nullptr;
    auto* enemy = object.GetComponent<ICombatEnemy>();
    return enemy && !enemy->IsDead() ? enemy : nullptr;
}
}  // namespace

void HurricanePower::Start() {
    // Enough room for a crowded street, so catching allocates nothing in play.
    caught_.reserve(16);
    if (swirl) swirl->SetActive(false);
}

PowerCountDown* HurricanePower::CountDown() const { return GetComponent<PowerCountDown>(); }

bool HurricanePower::Holds(const GameObject& enemy) const {
    return std::any_of(caught_.begin(), caught_.end(), [&](const Caught& c) { return c.enemy.get() == &enemy; });
}

void HurricanePower::LateUpdate() {
    const PowerCountDown* countDown = CountDown();
    GameObject* player = GameObject::FindWithTag("Player");
    if (!countDown || !countDown->do_it || !player) {
        ReleaseAll();
        return;
    }
    const float dt = engine::Time::deltaTime();
    CatchNear(*player);
    const glm::vec3 centre = player->transform().position();
    // Must come before Hold(), which uses the object and its ICombatEnemy without checking either.
    std::erase_if(caught_, [](const Caught& c) { return !c.enemy || !LivingEnemy(*c.enemy); });
    for (Caught& c : caught_) Hold(c, dt);
    if (GameObject* s = swirl.get()) {
        s->SetActive(true);
        s->transform().SetPosition(centre);
        s->transform().Rotate(glm::vec3(0.0f, swirlSpeed * dt, 0.0f));
    }
}

void HurricanePower::CatchNear(const GameObject& player) {
    const glm::vec3 centre = player.transform().position();
    for (const auto& object : gameObject().world().objects()) {
        ICombatEnemy* enemy = LivingEnemy(*object);
        // An enemy already held is skipped, or it would be listed twice and its catching point
        // taken from its lifted position.
        if (!enemy || Holds(*object)) continue;
        const glm::vec3 offset = object->transform().position() - centre;
        // Height is ignored: an offset of (3, 2, 2) measures about 3.6 and is caught with the
        // default radius of 4.
        const float distance = std::hypot(offset.x, offset.z);
        if (distance > radius) continue;
        // A move under way would still land its blow from inside the wind.
        enemy->SetEnableAI(false);
        enemy->MoveEnded();
        caught_.push_back({engine::Ref<GameObject>(object.get()), object->transform().position(), 0.0f});
    }
}

void HurricanePower::Hold(Caught& c, float dt) const {
    GameObject& enemy = *c.enemy;
    // Held off every frame: a blow's recovery turns an enemy's AI back on.
    enemy.GetComponent<ICombatEnemy>()->SetEnableAI(false);
    // With the default speed a 0.02 s frame adds 6 degrees, so 357 becomes 3. The bob below
    // repeats every 180 degrees, so the wrap causes no jump in height.
    c.angle = std::fmod(c.angle + spinSpeed * dt, 360.0f);
    const float bob = 0.15f * std::sin(glm::radians(2.0f * c.angle));
    // Held in place: a blow's push does not carry it out of the wind.
    enemy.transform().SetPosition(c.at + glm::vec3(0.0f, lift + bob, 0.0f));
    enemy.transform().SetRotation(glm::angleAxis(glm::radians(c.angle), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (auto* body = enemy.GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
}

void HurricanePower::ReleaseAll() {
    // This runs on every frame without wind, so it touches the swirl only if it is still shown and
    // then leaves early when nobody is held.
    if (swirl && swirl->activeSelf()) swirl->SetActive(false);
    if (caught_.empty()) return;
    const GameObject* player = GameObject::FindWithTag("Player");
    const auto* fighter = player ? player->GetComponent<PlayerCombat>() : nullptr;
    // A dead player has stopped every enemy; the wind does not wake them again.
    const bool fightOn = fighter && !fighter->isDead;
    for (Caught& c : caught_) {
        if (!c.enemy) continue;
        ICombatEnemy* enemy = LivingEnemy(*c.enemy);
        if (!enemy) continue;
        // Facing d looks along world (0, 0, -d).
        c.enemy->transform().LookAlong(glm::vec3(0.0f, 0.0f, -static_cast<float>(Sign(enemy->CurrentDirection()))));
        if (fightOn) enemy->SetEnableAI(true);
    }
    caught_.clear();
}

// Once disabled, LateUpdate() can no longer release anyone, and held enemies would keep their AI
// off.
void HurricanePower::OnDisable() { ReleaseAll(); }
