#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using probe::Journal;
using probe::Probe;

namespace {

// A throw-away content root with scenes and prefabs written by each test.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        probe::Probe::StaticType();
        root = std::filesystem::temp_directory_path() / ("alley-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "config");
        std::filesystem::copy_file(engine::Content::Path("config/layers.json"), root / "config/layers.json",
                                   std::filesystem::copy_options::overwrite_existing);
        saved = engine::Content::Root();
        engine::Content::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Content::SetRoot(saved);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    std::string LoadError(const std::string& text) {
        Write("scenes/bad.json", text);
        try {
            world.scenes().LoadSceneNow("bad");
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root;
    std::string saved;
    engine::World world;
};

const char* kScene = R"({
  "scene": "one",
  "objects": [
    {"id": "a", "name": "Alpha", "tag": "Player", "layer": "Player",
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
     "components": [{"type": "Probe", "fields": {"label": "alpha", "count": 5, "target": "#b", "peer": "#b/Probe"}}],
     "children": [{"name": "Child", "active": false}]},
    {"id": "b", "name": "Beta", "components": [{"type": "Probe"}]},
    {"id": "c", "prefab": "$thing", "transform": {"position": [5, 0, 0]}, "overrides": {"Probe": {"count": 9, "target": "#a"}}},
    {"id": "d", "name": "Delta", "components": [{"type": "Probe", "fields": {"target": "#c/Inner", "peer": "#c/Inner/Probe"}}]}
  ]
})";

const char* kThing = R"({"name": "Thing", "components": [{"type": "Probe", "fields": {"label": "thing", "count": 1, "target": "#inner"}}],
  "children": [{"id": "inner", "name": "Inner", "components": [{"type": "Probe"}]}]})";

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndPrefabInstances) {
    Write("scenes/one.json", kScene);
    Write("prefabs/thing.json", kThing);
    std::string loaded;
    world.scenes().sceneLoaded.Subscribe(this, [&](const std::string& n) { loaded = n; });
    world.scenes().LoadSceneNow("one");
    EXPECT_EQ(loaded, "one");
    EXPECT_EQ(world.scenes().activeSceneName(), "one");
    auto* a = engine::GameObject::Find("Alpha");
    auto* b = engine::GameObject::Find("Beta");
    auto* thing = engine::GameObject::Find("Thing");
    ASSERT_TRUE(a && b && thing);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    auto* pa = a->GetComponent<Probe>();
    EXPECT_EQ(pa->label, "alpha");
    EXPECT_EQ(pa->count, 5);
    EXPECT_EQ(pa->target.get(), b);
    EXPECT_EQ(pa->peer.get(), b->GetComponent<Probe>());
    EXPECT_FALSE(a->transform().Find("Child")->gameObject().activeInHierarchy());
    auto* pt = thing->GetComponent<Probe>();
    EXPECT_EQ(pt->count, 9);        // override
    EXPECT_EQ(pt->label, "thing");  // from the prefab
    EXPECT_EQ(pt->target.get(), a);
    EXPECT_EQ(thing->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(pt->isAwake());
    // A scene reaches inside a prefab instance by child path.
    auto* pd = engine::GameObject::Find("Delta")->GetComponent<Probe>();
    engine::GameObject* inner = &thing->transform().Find("Inner")->gameObject();
    EXPECT_EQ(pd->target.get(), inner);
    EXPECT_EQ(pd->peer.get(), inner->GetComponent<Probe>());
}

TEST_F(Scenes, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    Write("scenes/one.json", R"({"scene": "one", "objects": [{"name": "Stays"}, {"name": "Goes"}]})");
    Write("scenes/two.json", R"({"scene": "two", "objects": [{"name": "New"}]})");
    world.scenes().LoadSceneNow("one");
    auto* stays = engine::GameObject::Find("Stays");
    engine::DontDestroyOnLoad(*stays);
    engine::Ref<engine::GameObject> goes(engine::GameObject::Find("Goes"));
    world.scenes().LoadScene("two");
    EXPECT_EQ(world.scenes().activeSceneName(), "one");  // waits for the frame's end
    world.Step(0.02);
    EXPECT_EQ(world.scenes().activeSceneName(), "two");
    EXPECT_EQ(engine::GameObject::Find("Stays"), stays);
    EXPECT_FALSE(goes);
    EXPECT_NE(engine::GameObject::Find("New"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Write("scenes/two.json", R"({"scene": "two", "objects": [{"name": "New"}]})");
    auto op = world.scenes().LoadSceneAsync("two");
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) world.Step(0.02);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine::GameObject::Find("New"), nullptr);
    op->allowSceneActivation = true;
    world.Step(0.02);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(engine::GameObject::Find("New"), nullptr);
}

struct BadCase {
    const char* text;
    const char* path;
    const char* reason;
};

TEST_F(Scenes, ContentErrorsNameFilePathAndReason) {
    Write("prefabs/thing.json", kThing);
    const BadCase cases[] = {
        {R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type", "unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"speeed": 1}}]}]})", "/objects/0/components/0/fields/speeed", "unknown field 'speeed'"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": "#ghost"}}]}]})", "/objects/0/components/0/fields/target", "unknown id 'ghost'"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": "five"}}]}]})", "/objects/0/components/0/fields/count", "expected an integer"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"target": "#x/Nowhere"}}]}]})", "/objects/0/components/0/fields/target", "no object '#x/Nowhere'"},
        {R"({"objects": [{"prefab": "$missing"}]})", "/objects/0/prefab", "unknown prefab 'missing'"},
        {R"({"objects": [{"prefab": "$thing", "overrides": {"Probe": {"bogus": 1}}}]})", "/objects/0/overrides/Probe/bogus", "unknown field 'bogus'"},
        {R"({"objects": [{"nmae": "typo"}]})", "/objects/0/nmae", "unknown key 'nmae'"},
        {R"({"objects": [{"layer": "Nowhere"}]})", "/objects/0/layer", "unknown layer"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"mood": 7}}]}]})", "/objects/0/components/0/fields/mood", "no value 7"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"mood": "Sleepy"}}]}]})", "/objects/0/components/0/fields/mood", "unknown value 'Sleepy'"},
        {R"({"objects": [)", "", "malformed JSON"},
        {R"({"objects": [{"transform": {"position": [1e999, 0, 0]}}]})", "", "malformed JSON"},
    };
    for (const BadCase& c : cases) {
        const std::string message = LoadError(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST_F(Scenes, AFileWithAnErrorWakesNothingAndLeavesNothing) {
    Write("prefabs/thing.json", kThing);
    Journal().clear();
    const std::string message = LoadError(R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "fields": {"label": "first", "mood": 1}}]},
        {"prefab": "$thing"},
        {"name": "Last", "components": [{"type": "Probe", "fields": {"label": "last", "speeed": 2}}]}]})");
    EXPECT_NE(message.find("/objects/2/components/0/fields/speeed"), std::string::npos) << message;
    EXPECT_TRUE(Journal().empty()) << Journal().front();
    EXPECT_TRUE(world.objects().empty());
    EXPECT_EQ(engine::GameObject::Find("First"), nullptr);
}

}  // namespace
