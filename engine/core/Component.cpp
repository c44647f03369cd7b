/*
 * Gives components access to their object's transform and tag, and turns a change of a behaviour's
 * enabled flag into a world call.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace engine {

ALLEY_TYPE(Component)
void Component::Describe(Schema<Component>&) {}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

ALLEY_TYPE(Behaviour)
void Behaviour::Describe(Schema<Behaviour>& s) { s.property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag is stored even when no callback may run; for a template, or an inactive, unwoken or
    // destroyed component, nothing else happens.
    enabled_ = on;
    GameObject& go = gameObject();
    if (go.isTemplate() || !go.activeInHierarchy() || !isAwake() || isDestroyed()) return;
    if (on) {
        go.world().Enable(*this);
    } else {
        go.world().Disable(*this);
    }
}

}  // namespace engine
