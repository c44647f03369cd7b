/*
 * Replaces the running scene and keeps templates built from content files. LoadScene and
 * LoadSceneAsync only record a request; ApplyPending carries it out later, so the caller's objects
 * are not torn down under it. The immediate loads and both kinds of request end in Activate, which
 * clears the world and builds the new scene. The sync and async requests share one pending name,
 * so the later request wins.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

std::string SceneManager::ScenePath(const std::string& name) { return Content::Path("scenes/" + name + ".json"); }

void SceneManager::LoadScene(const std::string& name) {
    pendingName_ = name;
    pendingSync_ = true;
}

void SceneManager::LoadSceneNow(const std::string& name) { LoadSceneFile(ScenePath(name)); }

void SceneManager::LoadSceneFile(const std::string& file) {
    const Json scene = Content::ReadJson(file);
    Activate(scene, file);
}

// The new operation replaces any waiting one. Clearing pendingParsed_ forces a fresh read, so a
// document parsed for an earlier name is not activated under this one.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    pendingAsync_ = std::make_shared<AsyncOperation>();
    pendingName_ = name;
    pendingParsed_ = false;
    pendingSync_ = false;
    return pendingAsync_;
}

void SceneManager::ApplyPending() {
    // The flag is cleared before loading, so a LoadScene made while the new scene wakes stays
    // pending for the next call.
    if (pendingSync_) {
        pendingSync_ = false;
        pendingAsync_.reset();
        LoadSceneNow(pendingName_);
        return;
    }
    if (!pendingAsync_) return;
    if (!pendingParsed_) {
        // Reading the file is the whole of the work; what is left is activation.
        pendingDocument_ = Content::ReadJson(ScenePath(pendingName_));
        pendingParsed_ = true;
        pendingAsync_->progress = 0.9f;
    }
    if (!pendingAsync_->allowSceneActivation) return;
    // Both are moved out first because objects waking in Activate may call LoadSceneAsync, which
    // refills these members.
    std::shared_ptr<AsyncOperation> op = std::move(pendingAsync_);
    const Json document = std::move(pendingDocument_);
    Activate(document, ScenePath(pendingName_));
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::Activate(const Json& scene, const std::string& file) {
    // Every scene uses the layer table; a broken one fails here rather than mid-play.
    Layers::Load();
    world_.DestroyAllExceptSurvivors();
    // Reset before the build, so waking objects already read zero here and the new scene's name.
    world_.time().timeSinceLevelLoad = 0.0;
    active_ = scene.contains("scene") && scene["scene"].is_string() ? scene["scene"].get<std::string>() : file;
    SceneLoader::BuildScene(world_, scene, file);
    sceneLoaded.Raise(active_);
}

GameObject& SceneManager::Prefab(const std::string& name) {
    auto it = prefabs_.find(name);
    // An entry whose Ref has become null counts as absent and is built again.
    if (it != prefabs_.end() && it->second) return *it->second;
    const std::string file = Content::Path("prefabs/" + name + ".json");
    GameObject& t = SceneLoader::BuildTemplate(world_, Content::ReadJson(file), file);
    prefabs_[name] = &t;
    return t;
}

bool SceneManager::PrefabLoaded(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it != prefabs_.end() && it->second;
}

GameObject* SceneManager::Resource(const std::string& name) {
    auto it = resources_.find(name);
    if (it != resources_.end() && it->second) return it->second.get();
    const std::string file = Content::Path("resources/" + name + ".json");
    // A missing name is not cached, so each request for it checks the disk and warns again.
    if (!Content::Exists(file)) {
        Log::Warning("RESOURCES: no resource named '" + name + "'");
        return nullptr;
    }
    GameObject& t = SceneLoader::BuildTemplate(world_, Content::ReadJson(file), file);
    resources_[name] = &t;
    return &t;
}

}  // namespace engine
