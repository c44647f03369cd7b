// Every shipped scene and prefab, loaded and played as the game does: a reference or asset
// that a component looks up must be set, and every component type the game registers must
// be placed somewhere in the content, or be named below with the reason it is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

// Shared by the entries below whose field is filled through that tag. The tests load each scene
// into a world of its own, so an object that the boot scene would carry along is not there to be
// found.
const char* const kAdsObjectReason =
    "found by the tag \"ads_obj\" of the boot scene's persistent object, which a scene loaded on its own lacks";

// Fields that may stay empty in shipped content -> why. A key is "Type.field" anywhere,
// "Tag:Type.field" under an object of that tag, or "scene/Type.field" in one scene.
const std::map<std::string, std::string> kOptionalFields = {
    {"AudioSource.clip", "a source that plays one-shots has no clip of its own"},
    {"Button.targetGraphic", "a button that tints nothing"},
    {"main_menu_1.ads_obj", kAdsObjectReason},
    {"Canvas.worldCamera", "screen-overlay canvases draw without a camera"},
    {"Image.sprite", "a plain coloured rectangle"},
    {"ArenaSpawner.PlayArea", "the ring's walls at the ropes hold the boxers; only the open yard needs a keeper"},
    {"Language_Changer.my_text", "taken from the label's own object each time it is enabled"},
    {"MeshRenderer.texture", "a plain coloured mesh"},
    {"DesktopInputBridge.inputmanager", "the input hub is found on first use"},
    {"UIButton.inputmanager", "the input hub is found on first use"},
    {"reward_video_interface.ingameGUI_script", "the HUD is found when a video pays"},
    {"EnemyAI.itemInRange", "play state: the pickup an enemy stands over"},
    {"EnemyAI.PlayerWeapon", "play state: the weapon an enemy holds"},
    {"EnemyWave_System.Boss", "play state: the boss once it is spawned"},
    {"IngameGui.ads_obj", kAdsObjectReason},
    {"game_starter.ads_obj", kAdsObjectReason},
    {"Custom_Interstitial.server_obj", kAdsObjectReason},
    {"custom_banner_timer.server_script", kAdsObjectReason},
    {"native_icon_ad.server_script", kAdsObjectReason},
    {"Top_new_games.server_script", kAdsObjectReason},
    {"level_Start_analytics.server_script", kAdsObjectReason},
    {"level_complete_analytics.server_script", kAdsObjectReason},
    {"reward_video_interface.coins_text", "the rewarded-video panel has no coin label on the desktop"},
    {"reward_video_interface.panel_to_enable_for_reward", "the rewarded-video panel has no extra panel on the desktop"},
    {"HealthSystem.HUDPortrait", "only the player's bar shows a portrait; enemies have none"},
    {"PlayerCombat.MyCamera", "the death view swap is optional; the fight camera stays"},
    {"IngameGui.OtherCamera", "the death view swap is optional; the fight camera stays"},
    {"PlayerCombat.CameraToShowBoss", "scenes without a boss"},
    {"BreakableObject.spawnItem", "crates that drop nothing"},
    {"PlayerCombat.BaseBallBatInHand", "weapon gear of the weapon levels, not selectable yet"},
    {"PlayerCombat.SwordInHand", "weapon gear of the weapon levels, not selectable yet"},
    {"PlayerCombat.Gun", "weapon gear of the weapon levels, not selectable yet"},
    {"PlayerCombat.GunInHand", "weapon gear of the weapon levels, not selectable yet"},
    {"PlayerCombat.GunAnimator", "weapon gear of the weapon levels, not selectable yet"},
    {"PlayerCombat.BulletSpawnPos", "weapon gear of the weapon levels, not selectable yet"},
    {"PlayerCombat.weaponBone", "weapon gear of the weapon levels, not selectable yet"},
    {"AreaColliderTrigger.EnemyWaveSystem", "the older wave component; the trigger finds the wave system itself"},
    {"Enemy:HealthSystem.Health_Bar", "an enemy's health reaches the HUD's enemy bar through the health event"},
    {"UIHUDHealthBar.playerPortrait", "only the player's bar swaps in its fighter's portrait"},
    {"Slider.handleRect", "a bar with no handle to drag"},
    {"Player:UnitAnimator.Pos_For_Running_Kick", "the power kick dashes to an enemy's marker, never to the player's"},
    {"music_sound_on_off.victory_sound", "no follower plays a win jingle; a won level has its applause"},
    {"rate_us_check.text", "found among the button's children"},
    {"rate_us_check.icon", "the menu's rate button is a label only"},
    {"rate_us_check.SecondIcon", "the menu's rate button is a label only"},
    {"rate_us_check.more_Games", "the menu's rate button is a label only"},
    {"rate_us_check.SecondIconMoreGames", "the menu's rate button is a label only"},
    // The menu's camera plays the menu's button sounds, not the level's calls.
    {"main_menu/playFX.air_strike_sound", "a level call"},
    {"main_menu/playFX.request_air_strike", "a level call"},
    {"main_menu/playFX.open_fire", "a level call"},
    {"main_menu/playFX.mission_accomplish", "a level call"},
    {"main_menu/playFX.under_heavy_fire", "a level call"},
    // The menu has no on-screen controls whose editor would need room.
    {"main_menu/ControlsPage.hideWhileEditing", "no on-screen controls in the menu"},
    // The training yard has fighters and no HUD.
    {"training/EnemyAI.Joystick", "no HUD"},
    {"training/EnemyAI.ingameguiScript", "no HUD"},
    // So has the armory.
    {"armory/EnemyAI.Joystick", "no HUD"},
    {"armory/EnemyAI.ingameguiScript", "no HUD"},
};

// Registered component types that no shipped scene or prefab places, -> why.
const std::map<std::string, std::string> kUnplacedTypes = {
    {"cutscenetemp", "the simpler intro that only falls and fades; the shipped intro is the wall run"},
    {"CameraFollowRotate", "intro cutscenes of the later game modes"},
    {"camerarotate", "the main menu's turning camera"},
    {"MeshCollider", "engine collider kind, no shipped prop needs a mesh shape"},
    {"enemy_spawner", "a list kept by older level scenes; it spawns nothing"},
    {"PlayerSpawnPoint", "a marker with no behaviour; the street places the fighter on its own start marker"},
    {"EnemyWaveSystem", "the older wave component; the levels give their own attacker limits"},
    {"remote_more_games", "the older more-games link fetcher; the menu carries the newer one"},
    {"HandPointer", "with one in the scene the next wave comes at once; the street's GO arrow asks the player to walk on"},
    {"PlaySFXOnStart", "the street's effects get their sounds from whatever spawns them"},
    {"tutorial", "the first-run hint panels come with the gun levels' shooting steps"},
    {"hint_mover", "the first-run hint panels come with the gun levels' shooting steps"},
};

// Climbs the parent links to the topmost object; an object without a parent is its own root. A
// pointer does the walking because a reference could not be moved to the next parent.
const engine::GameObject& RootOf(const engine::GameObject& o) {
    const engine::Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// Tries the three key forms in turn and is content with one match. For "EnemyAI.Joystick" in the
// scene "training", under a root tagged "Enemy", it looks up "EnemyAI.Joystick", then
// "Enemy:EnemyAI.Joystick", then "training/EnemyAI.Joystick", and the last is listed. In a scene
// without such an entry the same field counts as missing. The tag is that of the root, so a tag on
// a child in between has no effect.
bool Optional(const std::string& scene, const engine::GameObject& o, const std::string& field) {
    return kOptionalFields.count(field) > 0 || kOptionalFields.count(RootOf(o).tag() + ":" + field) > 0 ||
           kOptionalFields.count(scene + "/" + field) > 0;
}

// Puts each ancestor's name in front on the way up, so the result reads from the root down, as in
// "Street/Hut/Door".
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// Screen, input and event system are reached through static calls and outlive a world, so they are
// reset before and after each test; otherwise one test's leftovers would reach the next.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        // The worlds are locals of the test body and are already destroyed here, so the registry
        // must not keep enemies from them for a later test.
        ClearEnemyRegistry();
        engine::EventSystem::Reset();
        engine::Input::Reset();
    }

    // The stem of a file is the scene's name: "main_menu.json" gives "main_menu", which is both
    // what the loader is asked for and the part before the slash in a "scene/Type.field" key.
    // Subfolders are not searched.
    static std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(engine::Content::Path("scenes"))) {
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        }
        // A directory is read in no fixed order; sorting makes the scenes play, and failures
        // appear, in the same order on each machine.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Loads the scene and plays it a few seconds: a level is started with its tap, so that
    // its fighter, enemies and HUD are as a player meets them.
    static void Play(engine::World& world, const std::string& scene) {
        // The world is prepared while still empty, before the scene goes in.
        PrepareShippedSceneWorld(world);
        world.scenes().LoadSceneNow(scene);
        // One frame passes between the load and the tap, so the starter gets its message in a
        // scene that is already running.
        world.Step(1.0 / 60.0);
        // A scene without an object of this name gets no tap and simply runs on.
        if (engine::GameObject* starter = engine::GameObject::Find("GameStarter")) starter->SendMessage("start_the_game");
        // 180 frames of 1/60 s are three seconds of play.
        for (int i = 0; i < 180; ++i) world.Step(1.0 / 60.0);
    }
};

// The fields are looked at after play, not as written in the files, so a reference that a
// component fills in for itself while running counts as set. Failures are added without stopping,
// so one run lists the unset fields of all scenes.
TEST_F(ShippedContent, EveryReferenceAComponentLooksUpIsSet) {
    for (const std::string& scene : SceneNames()) {
        // A new world for each scene keeps objects of the scene before from filling a reference in
        // this one.
        engine::World world;
        Play(world, scene);
        // Objects that the scene spawned during play are in this list too and are held to the same
        // rule.
        for (const auto& o : world.objects()) {
            for (const auto& c : o->components()) {
                // A component already marked destroyed may have let go of its references, so its
                // empty fields say nothing about the content.
                if (c->isDestroyed()) continue;
                c->type().ForEachField([&](const engine::FieldInfo& f) {
                    // Only references and assets save as null.
                    if (!f.save(c.get()).is_null()) return;
                    // Built from the component's own type name and the field's name, as in
                    // "Slider.handleRect"; the keys of kOptionalFields must be spelled exactly so.
                    const std::string key = c->type().name + "." + f.name;
                    if (!Optional(scene, *o, key)) ADD_FAILURE() << scene << ": " << PathOf(*o) << " leaves " << key << " unset";
                });
            }
        }
    }
}

// Compares two sets of names: the types found in played scenes, prefabs and resources, and the
// component types in the registry. The check runs both ways, so kUnplacedTypes can neither miss a
// type nor keep one that has since been placed.
TEST_F(ShippedContent, EveryComponentTypeIsPlacedOrNamedWithItsReason) {
    std::set<std::string> placed;
    auto collect = [&](const engine::GameObject& root) {
        for (const engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
            // The base types are entered along with the type itself, so a base that appears in the
            // content only through a derived component still counts as placed.
            for (const engine::TypeInfo* t = &c->type(); t; t = t->base) placed.insert(t->name);
        }
    };
    for (const std::string& scene : SceneNames()) {
        engine::World world;
        Play(world, scene);
        // Each object is passed although collect already goes down into children. The repeats cost
        // only time, since a set keeps one copy of a name.
        for (const auto& o : world.objects()) collect(*o);
    }
    // This world is never stepped: prefabs and resources are only built as templates and searched
    // for their types.
    engine::World world;
    for (const auto& e : std::filesystem::recursive_directory_iterator(engine::Content::Path("prefabs"))) {
        if (e.path().extension() != ".json") continue;
        // Prefabs are asked for by their path below the folder without the extension:
        // "prefabs/street/night.json" becomes "street/night". The search is recursive, so the
        // subfolder has to stay in the name.
        std::string name = std::filesystem::relative(e.path(), engine::Content::Path("prefabs")).replace_extension().string();
        collect(world.scenes().Prefab(name));
    }
    // Resources are loaded by name and carry their component types too.
    for (const auto& e : std::filesystem::directory_iterator(engine::Content::Path("resources"))) {
        // Each entry of the folder is parsed as JSON with no look at its extension, so the folder
        // must hold nothing else.
        collect(engine::SceneLoader::BuildTemplate(world, engine::Content::ReadJson(e.path().string()), e.path().string()));
    }
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        // A type that cannot be created cannot be placed, and the registry also holds types that
        // are not components; neither is asked for.
        if (!type->create || !type->IsA(engine::Component::StaticType())) continue;
        const bool isPlaced = placed.count(type->name) > 0;
        const bool named = kUnplacedTypes.count(type->name) > 0;
        if (!isPlaced && !named) ADD_FAILURE() << type->name << " is placed in no shipped scene or prefab";
        // Without this check an entry would stay on the list after its type came into use, and
        // would then hide the type's later removal from the content.
        if (isPlaced && named) ADD_FAILURE() << type->name << " is placed now: take it off the list of unplaced types";
    }
}

}  // namespace
