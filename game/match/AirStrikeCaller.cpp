/*
 * Turns a button press or the "AirStrike" action into a copy of the strike at the player's
 * position, then runs the cool-down. Both routes end in Call_Air_Strike, which Ready guards. The
 * waiting flag is the lock: a strike sets it, and Update clears it once remaining reaches zero.
 * Input is heard only between OnEnable and OnDisable.
 */
#include "game/match/AirStrikeCaller.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/match/GameManager.h"

using engine::GameObject;

ALLEY_TYPE(AirStrikeCaller)
void AirStrikeCaller::Describe(engine::Schema<AirStrikeCaller>& s) {
    using A = AirStrikeCaller;
    s.field("strike", &A::strike)
        .field("overlay", &A::overlay)
        .field("coolDown", &A::coolDown, engine::NumberRange::Above(0))
        .field("waiting", &A::waiting)
        .field("remaining", &A::remaining, engine::NumberRange::AtLeast(0))
        .method("Call_Air_Strike", &A::Call_Air_Strike);
}

void AirStrikeCaller::OnEnable() {
    engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) { OnAction(a, s); });
}

void AirStrikeCaller::OnDisable() { engine::Input::onAction.Unsubscribe(this); }

void AirStrikeCaller::OnAction(const std::string& action, engine::ActionState state) {
    if (state == engine::ActionState::Press && action == "AirStrike") Call_Air_Strike();
}

// Call_Air_Strike uses strike and the tagged player without testing them again, so both tests must
// stay here.
bool AirStrikeCaller::Ready() const {
    return !waiting && strike && engine::Time::timeScale() > 0.0f && !GameManager::is_game_ended &&
           GameObject::FindWithTag("Player");
}

void AirStrikeCaller::Call_Air_Strike() {
    if (!Ready()) return;
    const GameObject& prototype = *strike;
    const GameObject* player = GameObject::FindWithTag("Player");
    engine::Instantiate(prototype, player->transform().position(), prototype.transform().rotation());
    waiting = true;
    remaining = coolDown;
    // The overlay is optional: without it the cool-down still runs, only unseen. Update undoes the
    // alpha and raycastTarget set here when the time is up.
    if (engine::Image* o = overlay.get()) {
        o->SetFillAmount(1.0f);
        o->color.a = 0.5f;
        o->raycastTarget = true;
    }
}

void AirStrikeCaller::Update() {
    if (!waiting) return;
    // Stopping at zero keeps a long frame from giving a negative remaining, and so a negative fill
    // below.
    remaining = std::max(remaining - engine::Time::deltaTime(), 0.0f);
    engine::Image* o = overlay.get();
    // With 10 of 25 seconds left the fill is 0.4. The division relies on coolDown being above
    // zero, the range declared in Describe.
    if (o) o->SetFillAmount(remaining / coolDown);
    if (remaining > 0.0f) return;
    waiting = false;
    if (o) {
        o->color.a = 0.0f;
        o->raycastTarget = false;
    }
}
