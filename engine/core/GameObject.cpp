/*
 * Adds components to an object, finds them by type and calls their methods by name. The three
 * message calls choose the receiving objects, turn the method name into an id once, and leave each
 * object's components to Deliver. Activation, registration and the static searches are passed to
 * the world; the searches use World::Current(), which need not be the world a given object belongs
 * to.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName, bool isTemplate)
    : name(std::move(objectName)), world_(&world), template_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("CORE: cannot add component of type '" + type.name + "' to '" + name + "'");
        std::abort();
    }
    std::unique_ptr<Component> c = type.create();
    // Owner, list entry and transform_ are all set before Register, because on an active object
    // Awake runs there and may use them.
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (auto* t = dynamic_cast<Transform*>(&ref)) transform_ = t;
    world_->Register(ref);
    return ref;
}

Component* GameObject::GetComponentByType(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->type().IsA(type)) return c.get();
    }
    return nullptr;
}

void GameObject::Deliver(NameId method, const Value& arg) {
    // By index: a receiver may add components while the message is being delivered.
    const size_t count = components_.size();
    // count leaves out what receivers add: with three components at the start, a fourth added
    // during delivery gets nothing. The second test covers a list that has shrunk.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (c->behaviour_ && !c->behaviour_->enabled()) continue;
        if (const MethodInfo* m = c->type().FindMethod(method)) m->call(c, arg);
        // A receiver that deactivates the object ends delivery to the components after it.
        if (!activeInHierarchy_) return;
    }
}

void GameObject::SendMessage(std::string_view method, const Value& arg) {
    if (!activeInHierarchy_ || destroyed_) return;
    Deliver(InternName(method), arg);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& arg) {
    const NameId id = InternName(method);
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        // An inactive or destroyed object is skipped, but the climb goes on to its parents.
        if (go.activeInHierarchy_ && !go.destroyed_) go.Deliver(id, arg);
    }
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg) {
    if (!activeInHierarchy_ || destroyed_) return;
    const NameId id = InternName(method);
    // Children are listed before delivery so receivers that re-parent cannot derail the walk.
    std::vector<Ref<GameObject>> targets;
    std::vector<Transform*> stack{transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        targets.emplace_back(&t->gameObject());
        const auto& kids = t->children();
        // Pushed in reverse so the first child is popped first: children A and B give this object,
        // A, everything under A, then B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    for (const Ref<GameObject>& r : targets) {
        GameObject* go = r.get();
        // Tested at delivery, as an earlier receiver may have destroyed or deactivated this
        // target.
        if (go && go->activeInHierarchy_ && !go->destroyed_) go->Deliver(id, arg);
    }
}

GameObject* GameObject::Find(std::string_view objectName) { return World::Current().Find(objectName); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    World::Current().FindGameObjectsWithTag(tag, out);
}

}  // namespace engine
