/*
 * Runs the scene loader against small JSON files written to a temporary content root and checks
 * either the objects it builds or the ContentError it throws. The fixture points Content at that
 * root for the length of a test, and a test writes its files before asking world.scenes() to load
 * them. Good scenes are checked through GameObject::Find and Probe's fields; bad ones through the
 * file, path and reason of the error. Content's root, the layer table and the probe journal
 * outlive a test, so tests that change or read them restore or clear them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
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
    // The order matters: the layer table is copied and the old root saved while Content still
    // points at the original folder, and only then does SetRoot switch to the temporary one.
    // Switching first would make the copy look for its source in the new, still empty root.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        probe::Probe::StaticType();
        // The process id keeps test processes that run side by side out of each other's folders.
        // Tests within one process share the path, which works because TearDown deletes the folder
        // after each.
        root = std::filesystem::temp_directory_path() / ("alley-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "config");
        std::filesystem::copy_file(engine::Content::Path("config/layers.json"), root / "config/layers.json",
                                   std::filesystem::copy_options::overwrite_existing);
        saved = engine::Content::Root();
        engine::Content::SetRoot(root.string());
    }
    // Content gets its old root back before the folder goes, so it does not point at a deleted
    // directory. The world is a member and is destroyed only after this has run.
    void TearDown() override {
        engine::Content::SetRoot(saved);
        std::filesystem::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk when
    // Write returns. An existing file is replaced, which lets one test reuse a name for many
    // cases. The folder in rel must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Loads text as the scene "bad" and returns the error message, or an empty string if the load
    // succeeds. Callers search the message for "bad.json", so an unexpected success fails there.
    // Exceptions of other types pass through and fail the test.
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

// The references are chosen to be hard to resolve: "#b" is used in Alpha before Beta is declared,
// "#b/Probe" means a component rather than an object, and "#c/Inner" goes through a prefab
// instance to a child that has no id in this scene.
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

// "#inner" is an id of the prefab's own file. The scene overrides count and target but not label,
// so an instance shows both prefab and scene values.
const char* kThing = R"({"name": "Thing", "components": [{"type": "Probe", "fields": {"label": "thing", "count": 1, "target": "#inner"}}],
  "children": [{"id": "inner", "name": "Inner", "components": [{"type": "Probe"}]}]})";

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndPrefabInstances) {
    Write("scenes/one.json", kScene);
    Write("prefabs/thing.json", kThing);
    std::string loaded;
    // The handler stores the name it is given, so the check below covers both that the event was
    // raised and that it carried "one".
    world.scenes().sceneLoaded.Subscribe(this, [&](const std::string& n) { loaded = n; });
    world.scenes().LoadSceneNow("one");
    EXPECT_EQ(loaded, "one");
    EXPECT_EQ(world.scenes().activeSceneName(), "one");
    auto* a = engine::GameObject::Find("Alpha");
    auto* b = engine::GameObject::Find("Beta");
    auto* thing = engine::GameObject::Find("Thing");
    // A fatal check, since the lines below dereference all three pointers.
    ASSERT_TRUE(a && b && thing);
    EXPECT_EQ(a->tag(), "Player");
    // The scene gives the layer by name; the number comes from the copied config/layers.json and
    // changes if that table is reordered.
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    auto* pa = a->GetComponent<Probe>();
    EXPECT_EQ(pa->label, "alpha");
    EXPECT_EQ(pa->count, 5);
    // The target was read before Beta existed, so this holds only if references are filled in
    // after the objects are made.
    EXPECT_EQ(pa->target.get(), b);
    EXPECT_EQ(pa->peer.get(), b->GetComponent<Probe>());
    EXPECT_FALSE(a->transform().Find("Child")->gameObject().activeInHierarchy());
    auto* pt = thing->GetComponent<Probe>();
    EXPECT_EQ(pt->count, 9);        // override
    EXPECT_EQ(pt->label, "thing");  // from the prefab
    EXPECT_EQ(pt->target.get(), a);
    EXPECT_EQ(thing->transform().position(), glm::vec3(5, 0, 0));
    // No Step has run yet, so LoadSceneNow itself must have woken the components, those of prefab
    // instances included.
    EXPECT_TRUE(pt->isAwake());
    // A scene reaches inside a prefab instance by child path.
    auto* pd = engine::GameObject::Find("Delta")->GetComponent<Probe>();
    engine::GameObject* inner = &thing->transform().Find("Inner")->gameObject();
    EXPECT_EQ(pd->target.get(), inner);
    EXPECT_EQ(pd->peer.get(), inner->GetComponent<Probe>());
}

// Covers the two ways to load: LoadSceneNow switches at once, while LoadScene only asks for a
// switch that the next Step carries out. An object marked with DontDestroyOnLoad keeps its address
// across the switch.
TEST_F(Scenes, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    Write("scenes/one.json", R"({"scene": "one", "objects": [{"name": "Stays"}, {"name": "Goes"}]})");
    Write("scenes/two.json", R"({"scene": "two", "objects": [{"name": "New"}]})");
    world.scenes().LoadSceneNow("one");
    auto* stays = engine::GameObject::Find("Stays");
    engine::DontDestroyOnLoad(*stays);
    // A Ref turns false once its object is destroyed, so it can be tested after the switch; a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> goes(engine::GameObject::Find("Goes"));
    world.scenes().LoadScene("two");
    EXPECT_EQ(world.scenes().activeSceneName(), "one");  // waits for the frame's end
    world.Step(0.02);
    EXPECT_EQ(world.scenes().activeSceneName(), "two");
    EXPECT_EQ(engine::GameObject::Find("Stays"), stays);
    EXPECT_FALSE(goes);
    EXPECT_NE(engine::GameObject::Find("New"), nullptr);
}

// With activation refused, the load stops at 0.9 and adds nothing to the world. The flag has to be
// cleared before the first Step, or the scene could go live before the test looks.
TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Write("scenes/two.json", R"({"scene": "two", "objects": [{"name": "New"}]})");
    auto op = world.scenes().LoadSceneAsync("two");
    op->allowSceneActivation = false;
    // Several frames, to show that progress stays at 0.9 instead of merely passing through it.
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

// One faulty text with the JSON pointer and the part of the reason that its error must give. An
// empty path stands for the document as a whole, as when the text does not parse.
struct BadCase {
    std::string text;
    std::string path;
    std::string reason;
};

// open, depth times over, then close: "[[[...]]]" or {"children": [{"children": [...]}]}.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    // Nothing goes between the two halves, so Nested("[", "]", 2) gives "[[]]" and the innermost
    // array is empty.
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST_F(Scenes, ContentErrorsNameFilePathAndReason) {
    // The override and nested-reference cases need a prefab that loads, so that the error comes
    // from the scene's own mistake.
    Write("prefabs/thing.json", kThing);
    // A link out of the tree is refused as a "../" name is.
    const std::filesystem::path away = root.string() + "-away.json";
    // The link's target lies beside the root, not in it, so TearDown does not delete it and the
    // test removes it at the end.
    std::ofstream(away) << kThing;
    std::filesystem::create_symlink(away, root / "prefabs/outside.json");
    // Several numbers sit just past a limit. 1e999 overflows a double and fails in the parser,
    // while 1e308 fits a double but not a float. 9223372036854775808 is 2^63 and -2147483649 is
    // one below the smallest 32-bit int. Cut to 32 bits, 4294967296 would become 0, a valid mood,
    // and 4294967304 would become 8, the Player layer, so both must be refused before narrowing.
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
        // Numbers a field's type cannot hold, and numbers its schema does not take.
        {R"({"objects": [{"transform": {"position": [0, 1e308, 0]}}]})", "/objects/0/transform/position/1", "a float holds"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"speed": 1e300}}]}]})", "/objects/0/components/0/fields/speed", "a float holds"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": 9223372036854775808}}]}]})", "/objects/0/components/0/fields/count", "an int holds"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": -2147483649}}]}]})", "/objects/0/components/0/fields/count", "an int holds"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"mood": 4294967296}}]}]})", "/objects/0/components/0/fields/mood", "an int holds"},
        {R"({"objects": [{"layer": 4294967304}]})", "/objects/0/layer", "unknown layer"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"speed": 0}}]}]})", "/objects/0/components/0/fields/speed", "expected a number above 0, got 0"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"numbers": [1, 10]}}]}]})", "/objects/0/components/0/fields/numbers/1", "expected a number from 0 to 9, got 10"},
        {R"({"objects": [{"prefab": "$thing", "overrides": {"Probe": {"speed": -1e9}}}]})", "/objects/0/overrides/Probe/speed", "above 0"},
        // Nesting past the limit, in the object tree and inside one field.
        {R"({"objects": [)" + Nested(R"({"children": [)", "]}", 20000) + "]}", "/objects/0/children/0/children/0", "nested deeper than"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"numbers": )" + Nested("[", "]", 100000) + "}}]}]}",
         "/objects/0/components/0/fields/numbers/0/0", "nested deeper than"},
        // Prefab names stay inside the content folder.
        {R"({"objects": [{"prefab": "$../scenes/bad"}]})", "/objects/0/prefab", "leads outside the content folder"},
        {R"({"objects": [{"prefab": "$../../../../../../../../etc/hostname"}]})", "/objects/0/prefab", "leads outside the content folder"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": "$../thing"}}]}]})", "/objects/0/components/0/fields/target", "leads outside"},
        {R"({"objects": [{"prefab": "$outside"}]})", "/objects/0/prefab", "leads outside the content folder"},
    };
    // One world serves all the cases, so each failed load must leave it fit for the next. Paths
    // are matched as substrings: the deep nesting cases check just the first levels of a much
    // longer path, and an empty path matches any message.
    for (const BadCase& c : cases) {
        const std::string message = LoadError(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // The checks above are non-fatal, so a mismatch still reaches this clean-up.
    std::filesystem::remove(away);
}

// A prefab that contains itself, directly, through another, or by a reference in a field,
// would be built for ever; the file where the loop closes names the whole chain.
TEST_F(Scenes, PrefabsThatContainThemselvesFailWithTheLoop) {
    // The prefabs to write, then the file whose reference closes the loop and the error's path and
    // reason. The scene starts from "self", so each case must define it.
    struct Loop {
        std::vector<std::pair<std::string, std::string>> prefabs;
        std::string closingFile;
        std::string path;
        std::string reason;
    };
    // In the third case self leads to a, a to b and b back to a. The loop therefore closes in
    // b.json, at the root "/prefab" key, and the chain must read a, b, a although loading began at
    // self.
    const Loop loops[] = {
        {{{"self", R"({"name": "Self", "children": [{"prefab": "$self"}]})"}}, "prefabs/self.json", "/children/0/prefab",
         "prefab 'self' includes itself"},
        {{{"self", R"({"name": "Self", "children": [{"name": "Deeper", "children": [{"prefab": "$self"}]}]})"}},
         "prefabs/self.json", "/children/0/children/0/prefab", "prefab 'self' includes itself"},
        {{{"self", R"({"prefab": "$a"})"}, {"a", R"({"children": [{"prefab": "$b"}]})"}, {"b", R"({"prefab": "$a"})"}},
         "prefabs/b.json", "/prefab", "prefabs/a.json -> " + (root / "prefabs/b.json").string() + " -> " + (root / "prefabs/a.json").string()},
        {{{"self", R"({"name": "Self", "components": [{"type": "Probe", "fields": {"target": "$self"}}]})"}}, "prefabs/self.json",
         "/components/0/fields/target", "prefab 'self' refers to itself while it loads"},
    };
    Write("scenes/looped.json", R"({"objects": [{"prefab": "$self"}]})");
    for (const Loop& loop : loops) {
        // self.json is rewritten for each case. A prefab remembered from the case before would
        // give the old path and fail the checks.
        for (const auto& [name, text] : loop.prefabs) Write("prefabs/" + name + ".json", text);
        SCOPED_TRACE(loop.reason);
        try {
            world.scenes().LoadSceneNow("looped");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            // File and path must match exactly here, unlike the reason, which is searched for a
            // part.
            EXPECT_EQ(e.file(), (root / loop.closingFile).string());
            EXPECT_EQ(e.path(), loop.path);
            EXPECT_NE(e.reason().find(loop.reason), std::string::npos) << e.reason();
        }
        // The scene object that asked for the prefab must be gone too, not just the unfinished
        // prefab.
        EXPECT_TRUE(world.objects().empty());
    }
}

// A layer table of the wrong shape fails where a scene loads, naming the part that is wrong.
TEST_F(Scenes, ALayerTableOfTheWrongShapeIsAContentError) {
    // Paths point into layers.json: "/ignoreCollisions/0/1" is the second layer of the first pair,
    // where the number 0 is refused because a name is wanted.
    const BadCase cases[] = {
        {R"(["Default"])", "", "expected {"},
        {R"({})", "/layers", "missing"},
        {R"({"layers": "Default"})", "/layers", "at most 32 names"},
        {R"({"layers": ["Default", 7]})", "/layers/1", "expected a name"},
        {R"({"layers": ["Default"], "ignoreCollisions": {"Default": "Default"}})", "/ignoreCollisions", "expected an array"},
        {R"({"layers": ["Default"], "ignoreCollisions": ["Default"]})", "/ignoreCollisions/0", "expected [layer, layer]"},
        {R"({"layers": ["Default"], "ignoreCollisions": [["Default", 0]]})", "/ignoreCollisions/0/1", "unknown layer"},
        {R"({"layers": ["Default"], "ignroeCollisions": []})", "/ignroeCollisions", "unknown key"},
    };
    Write("scenes/plain.json", R"({"objects": [{"name": "Plain", "layer": 0}]})");
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Write("config/layers.json", c.text);
        // Drops the table read earlier. The call stands outside the try block, so the faulty file
        // must be reported by the scene load and not here.
        engine::Layers::Reload();
        try {
            world.scenes().LoadSceneNow("plain");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), (root / "config/layers.json").string());
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
    // The layer table is shared by the whole process. The root is put back first so that the
    // reload takes the original file and not the last faulty one.
    engine::Content::SetRoot(saved);
    engine::Layers::Reload();
}

// The mistake is in the third object, after two that are valid. Waking objects as they are read
// would already have put "first.Awake" in the journal, so this shows that the whole file is
// checked before any callback runs.
TEST_F(Scenes, AFileWithAnErrorWakesNothingAndLeavesNothing) {
    Write("prefabs/thing.json", kThing);
    // Entries from earlier tests would otherwise fail the check for an empty journal.
    Journal().clear();
    const std::string message = LoadError(R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "fields": {"label": "first", "mood": 1}}]},
        {"prefab": "$thing"},
        {"name": "Last", "components": [{"type": "Probe", "fields": {"label": "last", "speeed": 2}}]}]})");
    EXPECT_NE(message.find("/objects/2/components/0/fields/speeed"), std::string::npos) << message;
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(Journal().empty()) << Journal().front();
    EXPECT_TRUE(world.objects().empty());
    EXPECT_EQ(engine::GameObject::Find("First"), nullptr);
}

}  // namespace
