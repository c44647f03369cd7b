/*
 * Turns parsed JSON into game objects in two passes. Build creates the objects and their
 * components and records ids, while component fields wait in a list, because a field may name an
 * object that comes later in the file; Finish then loads them. A nested prefab is built and
 * finished in a FileScope of its own before the outer file goes on. Each scope tracks the JSON
 * path it is at, so that an error can say where it happened. Scenes and single objects are built
 * between BeginBuild and EndBuild, and are abandoned as a whole on an exception.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The files whose scopes are open, outermost first: a prefab met again inside its own
// build would be built for ever.
thread_local std::vector<std::string> openFiles;

// One file being read: its ids, the JSON path for messages, and the field loads that
// wait until every object of the file exists.
class FileScope : public LoadContext {
public:
    FileScope(World& world, std::string file, bool asTemplate) : world_(world), file_(std::move(file)), asTemplate_(asTemplate) {
        openFiles.push_back(file_);
    }
    // Scopes nest strictly, so the last entry is this one; running in the destructor keeps the
    // list right when a load fails by exception.
    ~FileScope() { openFiles.pop_back(); }
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

    // "#id" names an object of this file; "#id/Child/Grandchild" one below it, which is how
    // a file reaches inside a prefab instance. "$name" is a prefab.
    GameObject* ResolveObject(const std::string& text) override {
        if (text.rfind('$', 0) == 0) {
            const std::string name = text.substr(1);
            // A template not yet built whose file is open here would meet this reference
            // again while it builds.
            const std::string file = PrefabFile(name);
            // Once the template is built, a reference to it is fine even while its file is open
            // again.
            if (!world_.scenes().PrefabLoaded(name) && IsOpen(file)) {
                Fail("prefab '" + name + "' refers to itself while it loads (" + OpenChain(file) + ")");
            }
            return &world_.scenes().Prefab(name);
        }
        // The full path is tried as child names first, so a child that shares its name with a type
        // wins. Otherwise "#door/Transform" drops its last segment and gives the object "door".
        std::vector<std::string> segments = SplitReference(text);
        // An object field given "#id/Type" means the object itself.
        if (segments.size() > 1 && TypeRegistry::Find(segments.back()) && !ChildByPath(segments, segments.size()))
            segments.pop_back();
        GameObject* go = ChildByPath(segments, segments.size());
        if (!go) Fail("no object '" + text + "'");
        return go;
    }

    // "#id/Type", "#id/Child/Type", or an object reference whose object has the wanted type.
    Component* ResolveComponent(const std::string& text, const TypeInfo& wanted) override {
        if (text.rfind('$', 0) == 0) return ComponentOf(*ResolveObject(text), wanted);
        const std::vector<std::string> segments = SplitReference(text);
        // With two or more segments, a last one that names a registered type is read as that type,
        // without trying it as a child first. A lone segment is always an id.
        const TypeInfo* type = segments.size() > 1 ? TypeRegistry::Find(segments.back()) : nullptr;
        const size_t objectSegments = type ? segments.size() - 1 : segments.size();
        GameObject* go = ChildByPath(segments, objectSegments);
        if (!go) Fail("no object '" + text + "'");
        if (!type) return ComponentOf(*go, wanted);
        if (!type->IsA(wanted)) Fail("'" + type->name + "' is not a " + wanted.name);
        // Looks for the type the text names, which may be narrower than the wanted one.
        return ComponentOf(*go, *type);
    }

    // Reports the path as it stands now, so a key must be pushed before its value is checked.
    // Nothing pops the path after a throw, and the scope is not used again.
    [[noreturn]] void Fail(const std::string& reason) override { throw ContentError(file_, PathText(), reason); }

    void PushPath(std::string_view segment) override { path_.emplace_back(segment); }
    void PopPath() override { path_.pop_back(); }

    // Builds one object (and its children) under parent; fields wait for Finish.
    GameObject& Build(const Json& j, Transform* parent) {
        if (!j.is_object()) Fail("expected an object");
        GameObject* go;
        if (j.contains("prefab")) {
            go = &BuildPrefabInstance(j, parent);
        } else {
            go = &Create(StringOr(j, "name", "GameObject"), parent);
            if (j.contains("components")) BuildComponents(*go, j["components"]);
        }
        // Components exist before this loop, so overrides find them whatever the order of the
        // keys. On a prefab instance these keys apply on top of what the prefab's own file set.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            PushPath(key);
            if (key == "id") {
                if (!it->is_string()) Fail("expected a string id");
                // For a prefab instance the id stands for its root. emplace keeps the first entry
                // and reports false for a second one with the same id.
                if (!ids_.emplace(it->get<std::string>(), go).second) Fail("duplicate id '" + it->get<std::string>() + "'");
            } else if (key == "name") {
                if (!it->is_string()) Fail("expected a string");
                go->name = it->get<std::string>();
            } else if (key == "tag") {
                if (!it->is_string()) Fail("expected a string");
                go->SetTag(it->get<std::string>());
            } else if (key == "layer") {
                // A number is compared whole: cut to an int, 2^32 + 8 would pass as layer 8.
                int layer = -1;
                if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
                else if (it->is_number_integer() && *it >= 0 && *it <= 31) layer = it->get<int>();
                // Still -1 for an unknown name, for 32, for 8.5 and for a value that is neither
                // string nor number.
                if (layer < 0) Fail("unknown layer " + it->dump());
                go->SetLayer(layer);
            } else if (key == "active") {
                if (!it->is_boolean()) Fail("expected true or false");
                go->SetActive(it->get<bool>());
            } else if (key == "transform") {
                ApplyTransform(*go, *it);
            } else if (key == "children") {
                if (!it->is_array()) Fail("expected an array");
                for (size_t i = 0; i < it->size(); ++i) {
                    PushPath(std::to_string(i));
                    Build((*it)[i], &go->transform());
                    PopPath();
                }
            } else if (key == "overrides") {
                if (!j.contains("prefab")) Fail("overrides belong to prefab instances");
                QueueOverrides(*go, *it);
            } else if (key != "prefab" && key != "components") {
                Fail("unknown key '" + key + "'");
            }
            PopPath();
        }
        return *go;
    }

    // Loads every waiting field now that all ids are known.
    void Finish() {
        // Fields load in the order they were queued. Those inside a nested prefab were loaded by
        // its own Finish already, so overrides queued here replace them.
        for (const Pending& p : pending_) {
            Component* c = p.component.get();
            // The reference reads null if the component was destroyed after it was queued; its
            // fields are then skipped.
            if (!c) continue;
            // Puts back the path from when the entry was queued, so an error names the place in
            // the file and not the end of it.
            path_ = p.path;
            const TypeInfo& type = c->type();
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                PushPath(it.key());
                const FieldInfo* f = type.FindField(it.key());
                if (!f) Fail("unknown field '" + it.key() + "' of " + type.name);
                // Passing this scope makes any "#id" in the value resolve against this file's ids.
                f->load(c, it.value(), *this);
                PopPath();
            }
        }
        pending_.clear();
        path_.clear();
    }

private:
    // The fields of one component, waiting for Finish.
    struct Pending {
        Ref<Component> component;
        // Points into the caller's JSON, which must stay alive and unchanged until Finish has run.
        const Json* fields;
        std::vector<std::string> path;
    };

    // Splits "#door/Hinge/Light" into door, Hinge and Light. The result has at least one segment
    // and none is empty: "#", "#door/" and "#door//Light" all fail.
    std::vector<std::string> SplitReference(const std::string& text) {
        if (text.rfind('#', 0) != 0 || text.size() < 2) Fail("expected \"#id\" or \"$prefab\", got '" + text + "'");
        std::vector<std::string> segments;
        size_t start = 1;
        while (true) {
            const size_t slash = text.find('/', start);
            segments.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (segments.back().empty()) Fail("empty name in '" + text + "'");
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return segments;
    }

    // The object named by the first count segments: an id, then child names; null if absent.
    GameObject* ChildByPath(const std::vector<std::string>& segments, size_t count) {
        auto it = ids_.find(segments[0]);
        // An unknown id fails at once, while a missing child gives null, so that ResolveObject can
        // try another reading of the text.
        if (it == ids_.end()) Fail("unknown id '" + segments[0] + "'");
        Transform* t = &it->second->transform();
        for (size_t i = 1; i < count && t; ++i) t = t->Find(segments[i]);
        return t ? &t->gameObject() : nullptr;
    }

    // Never returns null: a missing component is a content error.
    Component* ComponentOf(GameObject& go, const TypeInfo& type) {
        Component* c = go.GetComponentByType(type);
        if (!c) Fail("'" + go.name + "' has no " + type.name);
        return c;
    }

    std::string PrefabFile(const std::string& name) {
        std::string file;
        try {
            file = Content::Path("prefabs/" + name + ".json");
        } catch (const ContentError& e) {
            // Reports the error at the reference in this file, keeping only the reason from the
            // original.
            Fail("prefab '" + name + "': " + e.reason());
        }
        return file;
    }

    // Compares the text exactly, so the same file must be spelled the same way each time a scope
    // opens.
    static bool IsOpen(const std::string& file) { return std::find(openFiles.begin(), openFiles.end(), file) != openFiles.end(); }

    // "a.json -> b.json -> a.json": the open files from the first opening of file on, then file.
    static std::string OpenChain(const std::string& file) {
        std::string chain;
        for (auto it = std::find(openFiles.begin(), openFiles.end(), file); it != openFiles.end(); ++it) chain += *it + " -> ";
        return chain + file;
    }

    // Gives text such as "/objects/2/children/0/layer", or nothing at the top of the file.
    std::string PathText() const {
        std::string s;
        for (const std::string& p : path_) s += "/" + p;
        return s;
    }

    std::string StringOr(const Json& j, const char* key, const char* fallback) {
        // The fallback is for an absent key only; a value of the wrong type fails.
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) {
            // Not popped, because Fail throws.
            PushPath(key);
            Fail("expected a string");
        }
        return j[key].get<std::string>();
    }

    GameObject& Create(std::string name, Transform* parent) {
        // Nested scopes take over asTemplate_, so a prefab inside a template is made of template
        // objects too.
        return asTemplate_ ? world_.CreateTemplate(std::move(name), parent) : world_.CreateGameObject(std::move(name), parent);
    }

    void BuildComponents(GameObject& go, const Json& list) {
        PushPath("components");
        if (!list.is_array()) Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            PushPath(std::to_string(i));
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) Fail("expected {\"type\": name, \"fields\": {...}}");
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() != "type" && it.key() != "fields") Fail("unknown key '" + it.key() + "'");
            }
            const std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            PushPath("type");
            if (!type) Fail("unknown component type '" + typeName + "'");
            // Some registered types have no create function; they can be referred to but not
            // listed here.
            if (!type->create) Fail("'" + typeName + "' cannot be added to an object");
            PopPath();
            // An object already has its transform, so a "Transform" entry sets fields on that one
            // instead of adding a second.
            Component& added = typeName == "Transform" ? go.transform() : go.AddComponent(*type);
            if (c.contains("fields")) {
                PushPath("fields");
                if (!c["fields"].is_object()) Fail("expected an object");
                // The path is copied with "fields" at its end, and Finish adds the field's name to
                // it.
                pending_.push_back({Ref<Component>(&added), &c["fields"], path_});
                PopPath();
            }
            PopPath();
        }
        PopPath();
    }

    void ApplyTransform(GameObject& go, const Json& t) {
        if (!t.is_object()) Fail("expected an object");
        Transform& tr = go.transform();
        // Only the keys present are set, so an instance that gives just a position keeps the
        // rotation and scale from its prefab.
        for (auto it = t.begin(); it != t.end(); ++it) {
            PushPath(it.key());
            glm::vec3 v;
            FieldTraits<glm::vec3>::Load(v, *it, *this);
            if (it.key() == "position") {
                tr.SetLocalPosition(v);
            } else if (it.key() == "rotation") {
                tr.SetLocalRotation(QuatFromEuler(v));
            } else if (it.key() == "scale") {
                tr.SetLocalScale(v);
            } else {
                Fail("unknown key '" + it.key() + "'");
            }
            PopPath();
        }
    }

    GameObject& BuildPrefabInstance(const Json& j, Transform* parent) {
        PushPath("prefab");
        if (!j["prefab"].is_string() || j["prefab"].get<std::string>().rfind('$', 0) != 0) Fail("expected \"$name\"");
        const std::string name = j["prefab"].get<std::string>().substr(1);
        const std::string file = PrefabFile(name);
        if (!Content::Exists(file)) Fail("unknown prefab '" + name + "'");
        // Including a prefab builds its file afresh each time, so any open file would recurse
        // without end, even one whose template is loaded. This must come before the nested scope
        // opens.
        if (IsOpen(file)) Fail("prefab '" + name + "' includes itself (" + OpenChain(file) + ")");
        PopPath();
        // The prefab's own ids live in a scope of their own, finished before the outer file.
        const Json document = Content::ReadJson(file);
        // Declared after document, and finished before returning, because its waiting fields point
        // into that JSON.
        FileScope inner(world_, file, asTemplate_);
        GameObject& root = inner.Build(document, parent);
        inner.Finish();
        return root;
    }

    // "Type" names a component of the instance's root; "child/grandchild:Type" one below it.
    void QueueOverrides(GameObject& root, const Json& overrides) {
        if (!overrides.is_object()) Fail("expected an object");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            PushPath(it.key());
            std::string key = it.key();
            GameObject* target = &root;
            // "arm/hand:Transform" splits into the path "arm/hand" and the type "Transform"; the
            // loop then finds arm under the root and hand under arm. Without a colon the target
            // stays the root.
            const size_t colon = key.find(':');
            if (colon != std::string::npos) {
                std::string path = key.substr(0, colon);
                key = key.substr(colon + 1);
                Transform* t = &root.transform();
                size_t start = 0;
                while (t && start <= path.size()) {
                    const size_t slash = path.find('/', start);
                    t = t->Find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
                if (!t) Fail("no child '" + path + "' in the prefab");
                target = &t->gameObject();
            }
            const TypeInfo* type = TypeRegistry::Find(key);
            if (!type) Fail("unknown component type '" + key + "'");
            Component* c = target->GetComponentByType(*type);
            // Overrides change fields of components the prefab already has; they never add one.
            if (!c) Fail("'" + target->name + "' has no " + key);
            if (!it->is_object()) Fail("expected an object of fields");
            // Waits in the outer scope, so an "#id" in an override names an object of the file
            // that holds the instance, not one of the prefab's.
            pending_.push_back({Ref<Component>(c), &*it, path_});
            PopPath();
        }
    }

    World& world_;
    std::string file_;
    bool asTemplate_;
    std::vector<std::string> path_;
    // Plain pointers, used only while this file is being built and finished.
    std::map<std::string, GameObject*> ids_;
    std::vector<Pending> pending_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::BuildScene(World& world, const Json& scene, const std::string& file) {
    // Comes before Build, which calls itself for each level of children.
    Content::CheckDepth(scene, file);
    FileScope scope(world, file, false);
    if (!scene.is_object()) scope.Fail("expected {\"scene\": name, \"objects\": [...]}");
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        if (it.key() != "scene" && it.key() != "objects") {
            scope.PushPath(it.key());
            scope.Fail("unknown key '" + it.key() + "'");
        }
    }
    // Holds the top-level objects only, in file order; their children hang below them.
    std::vector<GameObject*> roots;
    // Everything is built and every field loaded before anything wakes: a file with an
    // error goes as a whole, before any of its objects runs Awake.
    world.BeginBuild();
    // Marks where this build starts, for AbandonBuild to go back to if anything below throws.
    const size_t mark = world.buildMark();
    try {
        if (scene.contains("objects")) {
            const Json& objects = scene["objects"];
            scope.PushPath("objects");
            if (!objects.is_array()) scope.Fail("expected an array");
            for (size_t i = 0; i < objects.size(); ++i) {
                scope.PushPath(std::to_string(i));
                roots.push_back(&scope.Build(objects[i], nullptr));
                scope.PopPath();
            }
            scope.PopPath();
        }
        scope.Finish();
    } catch (...) {
        world.AbandonBuild(mark);
        // Each BeginBuild is matched by one AbandonBuild or one EndBuild, and the caller still
        // gets the error.
        throw;
    }
    world.EndBuild();
    return roots;
}

// Builds with the template flag set and without BeginBuild, EndBuild or any cleanup of its own
// when the file has an error.
GameObject& SceneLoader::BuildTemplate(World& world, const Json& object, const std::string& file) {
    Content::CheckDepth(object, file);
    FileScope scope(world, file, true);
    GameObject& root = scope.Build(object, nullptr);
    scope.Finish();
    return root;
}

// Builds one live object with its children under the same all-or-nothing rule as BuildScene.
GameObject& SceneLoader::BuildObject(World& world, const Json& object, const std::string& file) {
    Content::CheckDepth(object, file);
    FileScope scope(world, file, false);
    world.BeginBuild();
    const size_t mark = world.buildMark();
    GameObject* root = nullptr;
    try {
        root = &scope.Build(object, nullptr);
        scope.Finish();
    } catch (...) {
        world.AbandonBuild(mark);
        throw;
    }
    world.EndBuild();
    // Not null here, since a failed build has already thrown.
    return *root;
}

}  // namespace engine
