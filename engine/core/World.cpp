/*
 * Owns the game objects and drives them from creation through waking and switching to destruction.
 * Create and Register add objects and components; RefreshActive then carries the active state down
 * a tree, running Awake, OnEnable and OnDisable on the way. While a build is open that step is
 * held back, and the outermost EndBuild catches up, which is how Instantiate wires a whole copy
 * before its code runs. Destroy only queues; FlushDestroyed runs the callbacks and CollectRemoval
 * frees the objects, so pointers stay valid while handlers run.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {
// Live worlds, newest last; the current world is the newest. A world may end out of
// order (a test's helper world, say): it just leaves the list.
std::vector<World*>& Worlds() {
    static std::vector<World*> worlds;
    return worlds;
}

class MapCopyContext : public CopyContext {
public:
    explicit MapCopyContext(const std::vector<std::pair<Object*, Object*>>& map) : map_(map) {}
    Object* Remap(Object* original) const override {
        for (const auto& [from, to] : map_) {
            if (from == original) return to;
        }
        // A reference to something outside the copied tree stays as it is, so the copy shares that
        // target with the original.
        return original;
    }

private:
    const std::vector<std::pair<Object*, Object*>>& map_;
};
}  // namespace

World::World() : invoker_(*this), coroutines_(*this), scenes_(std::make_unique<SceneManager>(*this)) {
    Worlds().push_back(this);
}

World::~World() {
    // While it tears down, the dying world is the one static look-ups reach.
    std::vector<World*>& worlds = Worlds();
    std::erase(worlds, this);
    worlds.push_back(this);
    // Every live object goes as if destroyed, so OnDisable/OnDestroy run and components
    // leave the class-wide events they joined; whatever those handlers create goes unwoken.
    std::vector<GameObject*> roots;
    // Roots are gathered first because the handlers run below may create objects and so grow
    // objects_.
    for (auto& o : objects_) {
        if (!o->destroyed_ && !o->transform_->parent()) roots.push_back(o.get());
    }
    for (GameObject* r : roots) DestroyObjectNow(*r);
    coroutines_.Clear();
    invoker_.Clear();
    for (auto& o : objects_) o->destroyed_ = true;
    objects_.clear();
    templates_.clear();
    // Goes while this world is still listed, so World::Current() keeps working during the scene
    // manager's own teardown.
    scenes_.reset();
    std::erase(worlds, this);
}

World& World::Current() {
    if (Worlds().empty()) {
        Log::Error("CORE: no world exists");
        std::abort();
    }
    return *Worlds().back();
}

bool World::HasCurrent() { return !Worlds().empty(); }

GameObject& World::Create(std::string name, Transform* parent, bool isTemplate) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), isTemplate));
    GameObject& go = *owned;
    go.creationIndex_ = creationCounter_++;
    (isTemplate ? templates_ : objects_).push_back(std::move(owned));
    // Tested before building_ is raised below, so only objects made inside a caller's build are
    // listed for EndBuild.
    if (!isTemplate && isBuilding()) built_.emplace_back(&go);
    ++building_;  // the transform must exist before anything can wake
    go.AddComponent<Transform>();
    --building_;
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
    }
    if (!isTemplate && !isBuilding()) RefreshActive(go);
    return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) { return Create(std::move(name), parent, false); }

GameObject& World::CreateTemplate(std::string name, Transform* parent) { return Create(std::move(name), parent, true); }

void World::Register(Component& c) {
    // The cast is done once here; elsewhere a null behaviour_ marks a component without enable
    // state or frame callbacks.
    c.behaviour_ = dynamic_cast<Behaviour*>(&c);
    GameObject& go = c.gameObject();
    if (go.template_) return;
    if (c.behaviour_) {
        for (auto* list : {&unstarted_, &fixedUpdates_, &updates_, &lateUpdates_}) list->push_back(c.behaviour_);
    }
    // A component added to an active object wakes at once. Otherwise RefreshActive wakes it when
    // its object turns active.
    if (!isBuilding() && go.activeInHierarchy_) {
        Wake(c);
        if (c.behaviour_ && c.behaviour_->enabled_ && !c.destroyed_) Enable(*c.behaviour_);
    }
}

void World::Wake(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the call, so a nested activation cannot run Awake twice. The flag also decides
    // later whether OnDestroy is due.
    c.awoken_ = true;
    c.Awake();
}

void World::Enable(Behaviour& b) {
    if (b.live_ || b.destroyed_) return;
    // live_ pairs the callbacks: OnDisable runs only after an OnEnable, and repeated switching to
    // the same state does nothing.
    b.live_ = true;
    b.OnEnable();
}

void World::Disable(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    b.OnDisable();
}

void World::RefreshActive(GameObject& go) {
    if (go.template_ || go.destroyed_ || isBuilding()) return;
    const Transform* parent = go.transform_->parent();
    const bool should = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (should != go.activeInHierarchy_) {
        go.activeInHierarchy_ = should;
        if (should) {
            // By index: Awake may add components to this very object.
            for (size_t i = 0; i < go.components_.size(); ++i) {
                Component& c = *go.components_[i];
                Wake(c);
                // Awake may have switched the object or the behaviour off, so both are read again.
                // The remaining components still get their Awake.
                if (go.activeInHierarchy_ && c.behaviour_ && c.behaviour_->enabled_) Enable(*c.behaviour_);
            }
        } else {
            for (size_t i = 0; i < go.components_.size(); ++i) {
                if (Behaviour* b = go.components_[i]->behaviour_) Disable(*b);
            }
            coroutines_.StopAllOnObject(go);
        }
    }
    // A callback above may have flipped this object again; children follow the final state.
    // They are taken as they are now, onto a stack the nested calls share, so switching a
    // tree on and off (pooled effects) allocates nothing once the stack has grown.
    const size_t base = refreshStack_.size();
    const std::vector<Transform*>& kids = go.transform_->children();
    refreshStack_.insert(refreshStack_.end(), kids.begin(), kids.end());
    // Fixed before the recursion, as nested calls push above it and trim back. With 3 entries on
    // the stack and 2 children, this call owns slots 3 and 4, and nested calls start at 5. Access
    // is by index because that growth may move the storage.
    const size_t end = refreshStack_.size();
    for (size_t i = base; i < end; ++i) RefreshActive(refreshStack_[i]->gameObject());
    refreshStack_.resize(base);
}

void World::EndBuild() {
    // Builds nest and only the outermost close wakes anything: the posed Instantiate goes to 1,
    // its inner call to 2 and back to 1, and the last EndBuild reaches 0.
    if (--building_ > 0) return;
    // In creation order parents come first; RefreshActive wakes each tree downwards.
    std::vector<Ref<GameObject>> built;
    // Moved to a local list, since an Awake below may open a build of its own and fill built_
    // again.
    built.swap(built_);
    for (const Ref<GameObject>& r : built) {
        GameObject* go = r.get();
        // Children already woken through their parent are skipped here.
        if (go && !go->destroyed_ && !go->activeInHierarchy_) RefreshActive(*go);
    }
}

void World::AbandonBuild(size_t mark) {
    // Newest first: children before their parents, none of them ever woken.
    for (size_t i = built_.size(); i > mark; --i) {
        if (GameObject* go = built_[i - 1].get()) DestroyObjectNow(*go);
    }
    built_.resize(std::min(mark, built_.size()));
    CollectRemoval();
    EndBuild();
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    // Times are in scaled game time: at 10 with a delay of 2.5 the entry falls due at 12.5. A
    // negative delay counts as zero.
    pendingDestroy_.push_back({Ref<Object>(target), time_.time + std::max(0.0f, delay)});
}

void World::FlushDestroyed() {
    // Due entries are taken out first: OnDestroy handlers may schedule more destruction.
    std::vector<Ref<Object>>& due = dueDestroy_;
    due.clear();
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
        if (!p.target) return true;
        if (p.due > time_.time) return false;
        due.push_back(p.target);
        return true;
    });
    // Destruction requested by a handler in this loop lands in pendingDestroy_ and waits for the
    // next flush, even with no delay. Each Ref is read again because an earlier entry may have
    // taken this target with it.
    for (const Ref<Object>& r : due) {
        Object* o = r.get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyObjectNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(*c);
        }
    }
    CollectRemoval();
}

void World::DestroyObjectNow(GameObject& go) {
    if (go.destroyed_) return;
    // Callbacks first (the object still looks alive to them), then storage.
    if (go.activeInHierarchy_) {
        // Switching off the top object sends OnDisable through the whole branch before the first
        // OnDestroy in it.
        go.activeSelf_ = false;
        RefreshActive(go);
    }
    // A copy, because each child removes itself from its parent's list as it goes.
    std::vector<Transform*> kids = go.transform_->children();
    for (Transform* child : kids) DestroyObjectNow(child->gameObject());
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        // A component that never had its Awake gets no OnDestroy either.
        if (c.awoken_ && !c.destroyed_) c.OnDestroy();
    }
    go.destroyed_ = true;
    for (auto& c : go.components_) {
        c->destroyed_ = true;
        if (c->behaviour_) ForgetBehaviour(c->behaviour_);
    }
    // Catches routines started by the OnDestroy handlers after the switch-off had stopped the
    // earlier ones.
    coroutines_.StopAllOnObject(go);
    if (Transform* parent = go.transform_->parent_) {
        std::erase(parent->children_, go.transform_);
        go.transform_->parent_ = nullptr;
        go.transform_->Touch();
    }
    // The object stays allocated in objects_ until CollectRemoval, so callers further up the stack
    // may still hold references to it.
    removalPending_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // The world reads transform_ without a null check throughout, so an object must keep its
    // Transform for life.
    if (&c == c.gameObject_->transform_) {
        Log::Warning("CORE: a Transform cannot be destroyed on its own ('" + c.gameObject_->name + "')");
        return;
    }
    if (c.behaviour_) Disable(*c.behaviour_);
    coroutines_.StopAll(c);
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    if (c.behaviour_) ForgetBehaviour(c.behaviour_);
    auto& list = c.gameObject_->components_;
    // This frees the component at once, so c must not be used after it; the behaviour lists have
    // to be cleared of it first.
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Nulled rather than erased: a frame walk may be going through these lists.
void World::ForgetBehaviour(Behaviour* b) {
    for (auto* list : {&unstarted_, &fixedUpdates_, &updates_, &lateUpdates_}) {
        if (auto it = std::find(list->begin(), list->end(), b); it != list->end()) *it = nullptr;
    }
}

void World::CollectRemoval() {
    // Shifts the entries, so it must not run while one of these lists is being walked.
    for (auto* list : {&unstarted_, &fixedUpdates_, &updates_, &lateUpdates_}) std::erase(*list, nullptr);
    if (!removalPending_) return;
    removalPending_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::DestroyAllExceptSurvivors() {
    // Hooks run first, while the scene's objects are still intact.
    for (auto& hook : hooks_.beforeSceneUnload) hook();
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
        // Only roots are tested, so a survivor keeps its whole tree. That is why DontDestroyOnLoad
        // marks the root.
        if (!o->destroyed_ && !o->transform_->parent() && !o->dontDestroyOnLoad_) roots.push_back(o.get());
    }
    for (GameObject* r : roots) DestroyObjectNow(*r);
    CollectRemoval();
}

GameObject& World::CopyTree(const GameObject& original, Transform* parent,
                            std::vector<std::pair<Object*, Object*>>& map) {
    GameObject& copy = Create(original.name, parent, false);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    // Written directly, which relies on Instantiate holding a build open: nothing wakes until
    // EndBuild, and a copy of an inactive object then stays asleep.
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_->localPosition_ = original.transform_->localPosition_;
    copy.transform_->localRotation_ = original.transform_->localRotation_;
    copy.transform_->localScale_ = original.transform_->localScale_;
    // The pose was written past the setters, so the stamp has to be bumped by hand.
    copy.transform_->Touch();
    map.emplace_back(const_cast<GameObject*>(&original), &copy);
    map.emplace_back(original.transform_, copy.transform_);
    for (const auto& c : original.components_) {
        if (c.get() == original.transform_ || c->destroyed_) continue;
        // Made with default fields. Instantiate fills them once the whole tree is in map, so a
        // reference to an object copied later can be remapped too.
        Component& cc = copy.AddComponent(c->type());
        map.emplace_back(c.get(), &cc);
    }
    for (Transform* child : original.transform_->children()) CopyTree(child->gameObject(), copy.transform_, map);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    BeginBuild();
    std::vector<std::pair<Object*, Object*>> map;
    // Built at the root and attached afterwards, so copying an object under itself does not walk
    // into its own copy.
    GameObject& copy = CopyTree(original, nullptr, map);
    copy.name += "(Clone)";
    const MapCopyContext ctx(map);
    for (const auto& entry : map) {
        auto* src = dynamic_cast<Component*>(entry.first);
        // Transforms are skipped, as CopyTree has already copied their local pose.
        if (!src || dynamic_cast<Transform*>(src)) continue;
        auto* dst = static_cast<Component*>(entry.second);
        // Each field through its schema; the enabled flag is one of them.
        src->type().ForEachField([&](const FieldInfo& f) { f.copy(dst, src, ctx); });
    }
    // Keeps the local pose: a copy at local (1, 0, 0) under an unrotated, unscaled parent at (5,
    // 0, 0) ends up at (6, 0, 0).
    if (parent) copy.transform_->SetParent(parent, false);
    EndBuild();
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    // This outer build keeps the copy asleep until its pose is set, so Awake already sees the
    // final position.
    BeginBuild();
    GameObject& copy = Instantiate(original, parent);
    copy.transform_->SetPositionAndRotation(position, rotation);
    EndBuild();
    return copy;
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform_->root();
    root->gameObject().dontDestroyOnLoad_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // The oldest active match wins. Templates are held in another list and cannot turn up
        // here.
        if (o->activeInHierarchy_ && !o->destroyed_ && o->name == name) return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroyed_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroyed_ && o->tag_ == tag) out.push_back(o.get());
    }
}

void World::Step(double unscaledSeconds) { FrameLoop::RunFrame(*this, unscaledSeconds); }

void Destroy(Object* target, float delay) { World::Current().Destroy(target, delay); }
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return World::Current().Instantiate(original, parent);
}
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace engine
