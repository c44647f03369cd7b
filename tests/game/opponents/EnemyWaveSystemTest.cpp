// The wave system in a small level: level start-up makes the real fighter and switches
// the wave system on; thugs come from two spawn points, a boss from one of two entry
// points; a bare follow camera (nothing else moves it) and a showcase marker. Kills go
// through the enemies' own death.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/match/GameManager.h"
#include "game/match/game_starter.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyManager.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/opponents/HandPointer.h"
#include "game/progression/game_data.h"

namespace {

using engine::GameObject;

// One element of the wave system's LEVELS list, with one quota for each wave in order of play.
struct LevelEntry {
    int maxAttackers;
    std::vector<int> quotas;
};

// Turns the entries into the JSON array for the LEVELS field. An entry of limit 1 with quotas 1
// and 2 becomes one object whose Waves array holds two objects, of 1 and 2 enemies. The comma goes
// in front of each element except the first, so an empty list still gives valid JSON.
std::string LevelsJson(const std::vector<LevelEntry>& levels) {
    std::string out = "[";
    for (size_t i = 0; i < levels.size(); ++i) {
        out += std::string(i ? ", " : "") + R"({"NumOf_MaxAttackers": )" + std::to_string(levels[i].maxAttackers) +
               R"(, "Waves": [)";
        for (size_t w = 0; w < levels[i].quotas.size(); ++w) {
            out += std::string(w ? ", " : "") + R"({"NumOfEnemies_In_Wave": )" + std::to_string(levels[i].quotas[w]) + "}";
        }
        out += "]}";
    }
    return out + "]";
}

// The defaults describe the shortest level there is: one wave of one enemy, so a single kill leads
// straight to the boss. The string fields are JSON arrays pasted into the scene as they are, so a
// test empties a list by writing "[]".
struct LevelSetup {
    std::vector<LevelEntry> levels{{1, {1}}};
    // Reaches the game through game_data, as a player's choice would, and not through the scene
    // file; storedLevel takes the other route.
    int levelNo = 0;
    int storedLevel = 0;  // current_LevelNumber as saved on the wave-system object
    bool handPointer = false;
    std::string fightingEnemies = R"(["$enemy_thug"])";
    std::string bosses = R"(["$boss_butcher"])";
    std::string bossAnimations = R"(["@anim/boss_entry_chest_beat.controller"])";
    std::string vocals = R"(["@audio/boss_taunt_growl"])";
};

// Writes the whole level as scene text. The wave system is saved inactive and the starter refers
// to it, so nothing can spawn before start-up switches it on.
std::string SceneJson(const LevelSetup& s) {
    // The fragment carries its own trailing comma, so leaving it out keeps the object list valid.
    const std::string hand = s.handPointer ? R"(
     {"id": "hand", "name": "Hand", "components": [{"type": "HandPointer", "fields": {"HandActive": true}}],
      "children": [{"id": "handPicture", "name": "HandPicture"}]},)"
                                           : "";
    // The positions of SpawnA and SpawnB are repeated as numbers in WaveRig::NewArrivals, and the
    // x of NextArea is where tests put the player; change them together.
    return R"({"scene": "waves_test", "objects": [
     {"id": "floor", "name": "Floor", "layer": "Environment", "transform": {"position": [0, -0.5, 0]},
      "components": [{"type": "BoxCollider", "fields": {"size": [120, 1, 30]}}]},
     {"id": "cam", "name": "FollowCam", "transform": {"position": [0, 3, -10]}},
     {"id": "show", "name": "BossShowcase", "transform": {"position": [1, 2.5, -8], "rotation": [0, 30, 0]}},
     {"id": "panel", "name": "IngamePanel"},
     {"id": "stick", "name": "JoyStick"},
     {"id": "vocals", "name": "Vocals", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
     {"id": "voice", "name": "BossVoice", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
     {"id": "bar", "name": "LevelBar", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"type": "Filled"}}]},
     {"id": "spawnA", "name": "SpawnA", "transform": {"position": [6, 0, 0.5]}},
     {"id": "spawnB", "name": "SpawnB", "transform": {"position": [-6, 0, -0.5]}},
     {"id": "bossL", "name": "BossLeft", "transform": {"position": [-9, 0, 1]}},
     {"id": "bossR", "name": "BossRight", "transform": {"position": [9, 0, -1]}},)" +
           hand + R"(
     {"id": "area", "name": "NextArea", "transform": {"position": [30, 1, 0]},
      "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 30], "isTrigger": true}},
                     {"type": "AreaColliderTrigger"}]},
     {"id": "waves", "name": "WaveSystem", "tag": "wavesystem", "active": false,
      "components": [{"type": "EnemyWave_System", "fields": {
        "FightingEnemies": )" +
           s.fightingEnemies + R"(, "FightingEnemySpawnPoints": ["#spawnA", "#spawnB"],
        "InGameVocals": "#vocals/AudioSource", "current_LevelNumber": )" +
           std::to_string(s.storedLevel) + R"(, "LEVELS": )" + LevelsJson(s.levels) + R"(,
        "Level_Complete_Bar": "#bar", "Joystick": "#stick",
        "BossSpawnPosRight": "#bossR", "BossSpawnPosLeft": "#bossL",
        "EnemyAnimatorController": "@anim/enemy.controller", "BossAnimations": )" +
           s.bossAnimations + R"(,
        "VocalSoundAudioSource": "#voice/AudioSource", "VocalSoundsClips": )" +
           s.vocals + R"(,
        "CamFollowCamera": "#cam", "_GameStarterScript": "#starter/game_starter", "Bosses": )" +
           s.bosses + R"(}}]},
     {"id": "starter", "name": "Starter",
      "components": [{"type": "game_starter", "fields": {"FighterPlayers": ["$player_fighter", "$player_fighter"],
        "EnemyWaveSystem": "#waves", "JoyStick": "#stick", "ingame_panel": "#panel"}}]}
    ]})";
}

// A line counts once however often the fragment occurs in it. The total runs from the last
// Log::Clear, so tests with several cases clear the log for each.
int CountLines(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : engine::Log::Lines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// One level in its own world. The enemy registry and the match record are class-wide,
// so each level starts them empty.
class WaveRig {
public:
    // Loads the level, runs the first frame (start-up switches the wave system on) and
    // taps to play.
    explicit WaveRig(const LevelSetup& setup, int mode = 1) {
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        GameManager::total_enemies_killed = 0;
        GameManager::waves_completed = false;
        engine::Time::SetTimeScale(1.0f);
        InstallEngineSystems(world, true);
        // A process-wide object, filled in before the scene loads so that start-up reads this
        // level's mode and number rather than those of the previous rig.
        game_data& selection = *game_data::Instance();
        selection.ModeNo = mode;
        selection.level_no = setup.levelNo;
        // The process id keeps parallel test runs apart, and the counter keeps apart the levels
        // that one run builds, so no two rigs share a file.
        static int serial = 0;
        file_ = (std::filesystem::temp_directory_path() /
                 ("alley_waves_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".json"))
                    .string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file_) << SceneJson(setup);
        world.scenes().LoadSceneFile(file_);
        // The wave object is still inactive at this point; walking over every object finds it
        // regardless.
        for (const auto& object : world.objects()) {
            if (object->name == "WaveSystem") waves = object->GetComponent<EnemyWave_System>();
        }
        starter = world.FindObjectOfType<game_starter>();
        // Kept as pointers because the boss entry switches both objects off, and tests have to ask
        // for their state then too.
        panel = GameObject::Find("IngamePanel");
        stick = GameObject::Find("JoyStick");
        // The order matters: the first frame runs start-up, start_the_game plays the part of the
        // tap, and only then is the fighter read from the starter.
        world.Step(kDt);
        starter->start_the_game();
        player = starter->player.get();
        // The fighter is made at run time, so the scene file cannot give it the showcase marker;
        // it is linked here before a boss can come.
        if (player) player->GetComponent<PlayerCombat>()->CameraToShowBoss = GameObject::Find("BossShowcase");
    }
    ~WaveRig() {
        // This body runs before the world member is destroyed, so the class-wide lists hold no
        // pointers into it afterwards. The time scale is also shared, and one test slows it down.
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        engine::Time::SetTimeScale(1.0f);
        std::filesystem::remove(file_);
    }

    // Fallen enemies may still be in the world, so they are filtered by their flag and not by
    // their presence.
    std::vector<EnemyAI*> Living() const {
        std::vector<EnemyAI*> out;
        for (EnemyAI* e : world.FindObjectsOfType<EnemyAI>()) {
            if (!e->isDead) out.push_back(e);
        }
        return out;
    }
    // Enemies that were not there before; fresh ones must still stand on a spawn point.
    int NewArrivals(bool fresh = true) {
        int n = 0;
        for (EnemyAI* e : Living()) {
            // insert reports false for an enemy already counted. Each call therefore returns only
            // what came since the previous call, and arrivals that a test does not ask about are
            // added to its next answer.
            if (!seen_.insert(e).second) continue;
            ++n;
            // Callers pass false when frames have run since the spawn, because the enemy has then
            // already walked away from its point.
            if (!fresh) continue;
            const glm::vec3 at = Flat(e->transform().position());
            const bool onPoint = glm::distance(at, glm::vec3(6, 0, 0.5f)) < 1e-3f ||
                                 glm::distance(at, glm::vec3(-6, 0, -0.5f)) < 1e-3f;
            EXPECT_TRUE(onPoint) << at.x << ", " << at.z;
        }
        return n;
    }
    // Takes the first living enemy, whichever it is. The assertion leaves only this helper, so a
    // test goes on after finding nobody to kill.
    void KillOne() {
        std::vector<EnemyAI*> living = Living();
        ASSERT_FALSE(living.empty());
        living.front()->Death();
    }
    void Seconds(float s) {
        // Rounds to whole frames. 1.9f is stored slightly below 1.9, so dividing by 0.02 gives
        // just under 95; a plain cast would run 94 frames, while the added half gives 95.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.Step(kDt);
    }
    bool Frozen() const {
        return !player->GetComponent<PlayerMovement>()->enabled() && !player->GetComponent<PlayerCombat>()->enabled();
    }
    // Asks for more than the opposite of Frozen: movement must also be allowed and the panel and
    // joystick visible. Early in the boss entry both functions can return false.
    bool InControl() const {
        const PlayerMovement& movement = *player->GetComponent<PlayerMovement>();
        return movement.enabled() && movement.CanMovePlayer && player->GetComponent<PlayerCombat>()->enabled() &&
               panel->activeSelf() && stick->activeSelf();
    }
    // From the last kill of the level to the moment the camera is back.
    void BringInTheBoss(DIRECTION facing) {
        // Set before the kill, because the side the boss enters from follows the way the player
        // faces. The enemy killed must be the last ordinary one, or no boss comes.
        player->GetComponent<PlayerCombat>()->currentDirection = facing;
        KillOne();
        // The boss comes after two seconds, taunts about one second later and is shown for two
        // more, so the camera starts back at about five. With a shorter wait both flags below
        // would still be false and the loop would end at once.
        Seconds(5.1f);
        // At most 1500 frames, or 30 seconds, so a camera that never gets home fails the test
        // instead of hanging it.
        for (int i = 0; i < 1500 && (waves->MoveCamBackPos || waves->MoveCamBackRot); ++i) world.Step(kDt);
    }
    float BarFill() const { return GameObject::Find("LevelBar")->GetComponent<engine::Image>()->fillAmount(); }

    static constexpr double kDt = 0.02;
    engine::World world;
    // These five point into the world above and are valid only as long as the rig.
    EnemyWave_System* waves = nullptr;
    game_starter* starter = nullptr;
    GameObject* player = nullptr;
    GameObject* panel = nullptr;
    GameObject* stick = nullptr;

private:
    std::string file_;
    std::set<EnemyAI*> seen_;
};

class WaveLevel : public ::testing::Test {
protected:
    // Types are registered before a scene is loaded, since the scene file names its components by
    // text. The fixed seed makes the random choices repeatable.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        engine::Random::Seed(11);
        RegisterAllTypes();
    }
};

TEST_F(WaveLevel, OpeningGroupsAndReplacements) {
    struct Case {
        const char* name;
        LevelSetup setup;
        // New arrivals at wake, then after each kill.
        std::vector<int> arrivals;
    };
    LevelSetup oneAtATime;
    oneAtATime.levels = {{1, {3}}};
    // Limit 3, quota 5: three enemies open, the first two kills bring the 4th and 5th, and the
    // next two bring nobody.
    LevelSetup groupOfThree;
    groupOfThree.levels = {{3, {5}}};
    LevelSetup storedEntrySizesTheOpening;  // the wake step reads entry 0 before level 1 is chosen
    storedEntrySizesTheOpening.levels = {{1, {4}}, {3, {4}}};
    storedEntrySizesTheOpening.levelNo = 1;
    // Each list asks for one kill fewer than the wave has enemies. Someone is always left alive,
    // so the wave is never cleared and no boss gets mixed into the counts.
    const Case cases[] = {
        {"one at a time", oneAtATime, {1, 1, 1}},
        {"three together, the 4th and 5th replace the first to fall", groupOfThree, {3, 1, 1, 0, 0}},
        {"stored entry sizes the opening group", storedEntrySizesTheOpening, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveRig level(c.setup);
        ASSERT_EQ(level.NewArrivals(), c.arrivals[0]);
        for (size_t k = 1; k < c.arrivals.size(); ++k) {
            level.Seconds(0.3f);
            level.KillOne();
            // No frame runs between the kill and this count, so the replacement has to appear
            // within the death itself and still stands on its spawn point.
            EXPECT_EQ(level.NewArrivals(), c.arrivals[k]) << "after kill " << k;
        }
        level.Seconds(0.5f);
        EXPECT_EQ(level.NewArrivals(), 0);
    }
}

TEST_F(WaveLevel, AClearedWaveWaitsForTheNextAreaUnlessAHandPointerIsInTheScene) {
    for (const bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "hand pointer" : "no hand pointer");
        LevelSetup setup;
        setup.levels = {{1, {1, 2}}};
        setup.handPointer = hand;
        WaveRig level(setup);
        ASSERT_EQ(level.NewArrivals(), 1);
        if (hand) {
            const GameObject& pointer = *GameObject::Find("Hand");
            // The scene file saves the pointer as active, so start-up must have switched it off.
            EXPECT_FALSE(pointer.GetComponent<HandPointer>()->HandActive);
            EXPECT_FALSE(pointer.transform().children().front()->gameObject().activeSelf());
        }
        level.Seconds(0.3f);
        level.KillOne();
        EXPECT_EQ(level.waves->currentWave, 1);
        // The counter already holds the quota of the second wave, even when its enemies are still
        // waiting for the player to move on.
        EXPECT_EQ(level.waves->totalEnemiesLeft_IN_Wave, 2);
        // With a hand pointer the next wave opens within the same kill; without one the street
        // stays empty until the area is entered.
        EXPECT_EQ(level.NewArrivals(), hand ? 1 : 0);
        if (hand) continue;

        level.Seconds(1.0f);
        EXPECT_EQ(level.NewArrivals(), 0);
        // Puts the player in the middle of the NextArea trigger, which is 2 wide around x = 30.
        level.player->transform().SetPosition({30.0f, 0.0f, 0.0f});
        level.Seconds(0.2f);
        EXPECT_EQ(level.NewArrivals(false), 1);
        EXPECT_EQ(GameObject::Find("NextArea"), nullptr);
    }
}

TEST_F(WaveLevel, WalkingIntoTheNextAreaMidWaveStartsTheNextWaveOnceTheWaveIsCleared) {
    LevelSetup setup;
    setup.levels = {{1, {2, 1}}};
    WaveRig level(setup);
    ASSERT_EQ(level.NewArrivals(), 1);
    // One enemy of the first wave is alive and one has yet to come, so the wave is still running
    // when the player enters the area.
    level.player->transform().SetPosition({30.0f, 0.0f, 0.0f});
    level.Seconds(0.2f);
    EXPECT_EQ(level.NewArrivals(), 0) << "no extra group joins the running wave";
    // The trigger must survive the early visit, since it is used up only when it starts a wave.
    EXPECT_NE(GameObject::Find("NextArea"), nullptr);
    level.KillOne();
    EXPECT_EQ(level.NewArrivals(), 1) << "the wave's own replacement";
    level.Seconds(0.3f);
    level.KillOne();
    // Five frames with the player still standing in the area. Nothing enters it anew, so the
    // earlier entry has to be enough.
    level.Seconds(0.1f);
    EXPECT_EQ(level.waves->currentWave, 1);
    EXPECT_EQ(level.NewArrivals(false), 1) << "the next wave starts without walking in again";
    EXPECT_EQ(GameObject::Find("NextArea"), nullptr);
}

TEST_F(WaveLevel, TheProgressBarAndKillCountFollowTheOrdinaryEnemies) {
    LevelSetup setup;
    setup.levels = {{3, {3, 3}}};
    // Lets the second wave open at once on the third kill; otherwise the second loop would find no
    // enemies to kill.
    setup.handPointer = true;
    WaveRig level(setup);
    EXPECT_EQ(level.waves->totalEnemies_This_Level, 6);
    for (int i = 0; i < 3; ++i) level.KillOne();
    // Three of the level's six enemies are down, so the bar stands at 3 / 6. The boss is not part
    // of the six, which is why the bar is full before the boss arrives.
    EXPECT_FLOAT_EQ(level.BarFill(), 0.5f);
    EXPECT_EQ(GameManager::total_enemies_killed, 3);
    for (int i = 0; i < 3; ++i) level.KillOne();
    EXPECT_FLOAT_EQ(level.BarFill(), 1.0f);
    EXPECT_TRUE(level.waves->BossInstantiated);
}

TEST_F(WaveLevel, TheBossEntersOnTheSideThePlayerFacesDuringSlowMotion) {
    struct Case {
        DIRECTION facing;
        const char* entry;
        glm::vec3 forward;
    };
    // The left entry lies at depth 1 and the right one at depth -1, so the expected directions
    // turn each boss towards the middle of the street.
    for (const Case& c : {Case{DIRECTION::Left, "BossLeft", {0, 0, -1}}, Case{DIRECTION::Right, "BossRight", {0, 0, 1}}}) {
        SCOPED_TRACE(c.entry);
        WaveRig level(LevelSetup{});
        level.player->GetComponent<PlayerCombat>()->currentDirection = c.facing;
        const GameObject& camera = *GameObject::Find("FollowCam");
        // Copied before the kill, because the camera leaves its place once the boss is in.
        const glm::vec3 homePos = camera.transform().position();
        const glm::quat homeRot = camera.transform().rotation();
        // At a quarter of normal speed the 1.9 seconds below are only 0.475 seconds of game time.
        // A wait counted in game time would take eight real seconds to reach two.
        engine::Time::SetTimeScale(0.25f);
        level.KillOne();
        EXPECT_TRUE(level.waves->BossInstantiated);
        EXPECT_FALSE(level.player->GetComponent<PlayerMovement>()->enabled());
        EXPECT_FALSE(level.panel->activeSelf());
        EXPECT_FALSE(level.stick->activeSelf());

        // The entry waits in real seconds, whatever the time scale.
        level.Seconds(1.9f);
        // Together with the check after 2.1 seconds this pins the entry to the two-second mark.
        EXPECT_EQ(level.waves->Boss.get(), nullptr);
        level.Seconds(0.2f);
        GameObject* boss = level.waves->Boss.get();
        ASSERT_NE(boss, nullptr);
        // Back to normal speed, so the remaining steps are timed the same in real and in game
        // seconds.
        engine::Time::SetTimeScale(1.0f);
        const GameObject& entry = *GameObject::Find(c.entry);
        EXPECT_LT(glm::distance(Flat(boss->transform().position()), Flat(entry.transform().position())), 1e-3f);
        EXPECT_LT(glm::distance(boss->transform().forward(), c.forward), 1e-4f);
        EXPECT_FALSE(boss->GetComponent<EnemyAI>()->enabled());
        EXPECT_TRUE(level.Frozen());
        EXPECT_FALSE(level.player->GetComponent<PlayerMovement>()->CanMovePlayer);
        EXPECT_EQ(level.waves->OldPosCam, homePos);
        EXPECT_TRUE(level.waves->StartLerpCamera && level.waves->StartRotateCamera);

        level.Seconds(1.0f);  // the taunt
        const engine::Animator& model = *boss->GetComponentInChildren<engine::Animator>();
        // The default setup lists one animation and one voice, so element 0 is the only possible
        // choice for both.
        EXPECT_EQ(model.controller(), level.waves->BossAnimations[0]);
        const engine::AudioSource& voice = *GameObject::Find("BossVoice")->GetComponent<engine::AudioSource>();
        EXPECT_EQ(voice.clip, level.waves->VocalSoundsClips[0]);
        EXPECT_TRUE(voice.isPlaying());

        // Brings the total to 4.8 seconds after the kill, just short of the moment the camera
        // turns back; the 0.4 seconds further down carry it past.
        level.Seconds(1.7f);  // the showcase holds until two seconds after the taunt
        const GameObject& marker = *GameObject::Find("BossShowcase");
        EXPECT_LT(glm::distance(camera.transform().position(), marker.transform().position()), 0.1f);
        EXPECT_FALSE(level.waves->MoveCamBackPos);
        EXPECT_FALSE(boss->GetComponent<EnemyAI>()->enabled());

        level.Seconds(0.4f);
        EXPECT_TRUE(level.waves->MoveCamBackPos && level.waves->MoveCamBackRot);
        EXPECT_FALSE(level.waves->StartLerpCamera || level.waves->StartRotateCamera);
        // Bounds the loop that follows to 30 seconds of frames. The rotation check after it takes
        // the absolute dot product because a quaternion and its negative describe the same turn.
        int frames = 0;
        while (level.waves->MoveCamBackRot && frames++ < 1500) level.world.Step(WaveRig::kDt);
        // The turn is home first and ends the return of the position too.
        EXPECT_GT(std::abs(glm::dot(camera.transform().rotation(), homeRot)), 0.999999f);
        // The position must still be short of home when the turn ends, which shows that the
        // finished turn is what stopped the move.
        EXPECT_GT(glm::distance(camera.transform().position(), homePos), 1e-3f);
        EXPECT_FALSE(level.waves->MoveCamBackPos);
        EXPECT_TRUE(boss->GetComponent<EnemyAI>()->enabled());
        EXPECT_EQ(model.controller(), level.waves->EnemyAnimatorController);
        EXPECT_TRUE(level.InControl());
    }
}

TEST_F(WaveLevel, TheLevelIsWonThreeSecondsAfterTheBossFalls) {
    WaveRig level(LevelSetup{});
    level.BringInTheBoss(DIRECTION::Right);
    ASSERT_TRUE(level.InControl());
    EnemyAI& boss = *level.waves->Boss->GetComponent<EnemyAI>();
    boss.Death();
    EXPECT_FLOAT_EQ(level.BarFill(), 1.0f);
    // The checks at 2.9 and 3.1 seconds enclose the three-second delay from both sides.
    level.Seconds(2.9f);
    EXPECT_FALSE(GameManager::waves_completed);
    level.Seconds(0.2f);
    EXPECT_TRUE(GameManager::waves_completed);
    // The one thug of the default level and the boss: the boss adds to the kill count although it
    // has no share in the bar.
    EXPECT_EQ(GameManager::total_enemies_killed, 2);
}

// A bare wave system built in code: no prefabs, nothing but what a case sets.
struct BareWaves {
    // Leaves the wave system on an inactive object, so a test can fill in its fields before it
    // wakes. The order is construct, set the fields, then Start.
    explicit BareWaves(int mode, int levelNo) {
        InstallEngineSystems(world, true);
        game_data& selection = *game_data::Instance();
        selection.ModeNo = mode;
        selection.level_no = levelNo;
        holder = &world.CreateGameObject("WaveSystem");
        holder->SetActive(false);
        waves = &holder->AddComponent<EnemyWave_System>();
    }
    void Start() {
        // Activating the object lets the component wake and start; ten frames, 0.2 seconds, carry
        // it through its opening.
        holder->SetActive(true);
        for (int i = 0; i < 10; ++i) world.Step(0.02);
    }
    engine::World world;
    GameObject* holder = nullptr;
    EnemyWave_System* waves = nullptr;
};

// The counterpart in code of one LevelsJson entry. An empty quota list gives a level without
// waves, which one of the fault cases needs.
Waves_Info Entry(int maxAttackers, std::vector<int> quotas) {
    Waves_Info info;
    info.NumOf_MaxAttackers = maxAttackers;
    for (int q : quotas) {
        EnemyWave wave;
        wave.NumOfEnemies_In_Wave = q;
        info.Waves.push_back(wave);
    }
    return info;
}

TEST_F(WaveLevel, TheLevelEntryIsTheLevelNumberBelowThirteenOtherwiseFiveToEleven) {
    struct Case {
        int levelNo;
        int lowest, highest;
    };
    // Levels 0 and 12 lie at the ends of the fixed range. 13 is the first number to be drawn at
    // random, and 40 lies far past the list.
    for (const Case& c : {Case{0, 0, 0}, Case{12, 12, 12}, Case{13, 5, 11}, Case{40, 5, 11}}) {
        std::set<int> chosen;
        // Twenty seeds show that a fixed level ignores the random numbers and that a drawn one
        // stays within 5 to 11.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            BareWaves bare(2, c.levelNo);
            // Thirteen entries, 0 to 12, each with a first wave of its own size so that the totals
            // reveal which entry was used. Entry 7 has waves of 8 and 4, which gives 8 for the
            // wave and 12 for the level.
            for (int i = 0; i <= 12; ++i) bare.waves->LEVELS.push_back(Entry(2, {i + 1, 4}));
            bare.Start();
            const int entry = bare.waves->current_LevelNumber;
            chosen.insert(entry);
            ASSERT_GE(entry, c.lowest) << c.levelNo;
            ASSERT_LE(entry, c.highest) << c.levelNo;
            EXPECT_EQ(bare.waves->totalEnemiesInThis_Wave, entry + 1);
            EXPECT_EQ(bare.waves->totalEnemies_Left_InLevel, entry + 5);
            EXPECT_EQ(bare.waves->MaxAttackers_In_Level, 2);
        }
        if (c.lowest != c.highest) {
            // Seven entries are possible, so more than three different ones in twenty draws shows
            // that the choice really varies.
            EXPECT_GT(chosen.size(), 3u) << c.levelNo;
        }
    }
}

// Scene set-up faults: one plain line each, no enemy, no crash, also when enemies fall.
TEST_F(WaveLevel, AWaveSystemWithMissingSceneDataLogsOneLineAndSpawnsNothing) {
    struct Case {
        const char* name;
        // Runs after the shared setup and before the wave system wakes. It sets only what its case
        // has, and what it leaves out is the fault being tested.
        std::function<void(EnemyWave_System&, GameObject& kind, GameObject& point)> set;
        const char* line;
        int levelNo = 0;
    };
    const Case cases[] = {
        {"no enemy kinds", [](EnemyWave_System& w, GameObject&, GameObject& p) { w.FightingEnemySpawnPoints = {&p}; },
         "no FightingEnemies"},
        {"no spawn points", [](EnemyWave_System& w, GameObject& k, GameObject&) { w.FightingEnemies = {&k}; },
         "no FightingEnemySpawnPoints"},
        {"a level entry without waves",
         [](EnemyWave_System& w, GameObject& k, GameObject& p) {
             w.FightingEnemies = {&k};
             w.FightingEnemySpawnPoints = {&p};
             w.LEVELS = {Entry(3, {})};
         },
         "has no wave 0"},
        {"a level number past LEVELS",
         [](EnemyWave_System& w, GameObject& k, GameObject& p) {
             w.FightingEnemies = {&k};
             w.FightingEnemySpawnPoints = {&p};
             w.current_LevelNumber = 7;
         },
         "no LEVELS entry 7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        BareWaves bare(1, c.levelNo);
        GameObject& kind = bare.world.CreateGameObject("Grunt");
        kind.SetTag("Enemy");
        GameObject& point = bare.world.CreateGameObject("Point");
        // A valid entry by default, so that each case fails for its own reason; the case without
        // waves replaces it.
        bare.waves->LEVELS = {Entry(3, {4})};
        c.set(*bare.waves, kind, point);
        bare.Start();
        // Stands in for three enemies falling. None were spawned, so the handler has to cope with
        // deaths it cannot match and must not log again.
        for (int i = 0; i < 3; ++i) EnemyActions::OnUnitDestroy.Raise(&kind);
        bare.world.Step(0.02);
        // The first count limits the system to one line in total, and the second checks that this
        // line names the right fault.
        EXPECT_EQ(CountLines("EnemyWave_System:"), 1);
        EXPECT_EQ(CountLines(c.line), 1);
        // The one tagged object is the Grunt made above as the kind to copy; a spawned copy would
        // make two.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
    }
}

TEST_F(WaveLevel, MissingBossDataLogsOneLineAndTheLevelStillEnds) {
    struct Case {
        const char* name;
        // A pointer to one of LevelSetup's string fields, so that each case can name the list to
        // be emptied.
        std::string LevelSetup::*field;
        const char* line;
        bool bossComes;
    };
    const Case cases[] = {
        {"no bosses", &LevelSetup::bosses, "no Bosses", false},
        {"no taunt animations", &LevelSetup::bossAnimations, "no BossAnimations", true},
        {"no taunt voices", &LevelSetup::vocals, "no VocalSoundsClips", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        LevelSetup setup;
        setup.*c.field = "[]";
        WaveRig level(setup);
        if (c.bossComes) {
            // A missing animation or voice costs only that part of the entry: the boss still
            // arrives and the player gets control back.
            level.BringInTheBoss(DIRECTION::Right);
            ASSERT_NE(level.waves->Boss.get(), nullptr);
            EXPECT_TRUE(level.InControl());
            level.waves->Boss->GetComponent<EnemyAI>()->Death();
        } else {
            // Without a boss there is no entry scene, so the player must be in control right after
            // the last kill. The level then ends after the same three seconds as it does after a
            // boss falls.
            level.KillOne();
            EXPECT_TRUE(level.InControl());
        }
        level.Seconds(3.1f);
        EXPECT_TRUE(GameManager::waves_completed);
        EXPECT_EQ(CountLines("EnemyWave_System:"), 1);
        EXPECT_EQ(CountLines(c.line), 1);
    }
}

TEST_F(WaveLevel, OutsideTheStreetFightTheLastWaveRingsTheBellAndNothingIsSpawned) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        BareWaves bare(mode, 0);
        GameObject& kind = bare.world.CreateGameObject("Grunt");
        GameObject& point = bare.world.CreateGameObject("Point");
        auto clip = [](const char* name) {
            return std::make_shared<engine::AudioClip>(name, 22050, std::vector<float>(2205, 0.1f));
        };
        GameObject& starterObject = bare.world.CreateGameObject("Starter");
        starterObject.SetActive(false);  // its start-up is not under test
        auto& bellSource = bare.world.CreateGameObject("Bell").AddComponent<engine::AudioSource>();
        auto& starter = starterObject.AddComponent<game_starter>();
        starter.InGameVocals = &bellSource;
        starter.BellSound = clip("bell");
        GameObject& hud = bare.world.CreateGameObject("Hud");
        // Switched off before GameManager is added, so the component only carries the link to the
        // starter and its own start-up does not run.
        hud.SetActive(false);
        hud.AddComponent<GameManager>().GameStarter = &starterObject;
        auto& crowd = bare.world.CreateGameObject("Crowd").AddComponent<engine::AudioSource>();

        EnemyWave_System& waves = *bare.waves;
        // One attacker at a time and a quota of two, so the two deaths raised below finish the
        // only wave.
        waves.LEVELS = {Entry(1, {2})};
        waves.FightingEnemies = {&kind};
        waves.FightingEnemySpawnPoints = {&point};
        waves.Game_ManagerScript = hud.GetComponent<GameManager>();
        waves.InGameVocals = &crowd;
        waves.ApplouseSound = clip("applause");
        bare.Start();
        // The spawn is counted in both modes, but only in mode 1 does the count stand for a real
        // copy in the world.
        EXPECT_EQ(waves.enemies_Spawned, 1);
        EXPECT_EQ(GameObject::Find("Grunt(Clone)") != nullptr, mode == 1);
        EnemyActions::OnUnitDestroy.Raise(&kind);
        EnemyActions::OnUnitDestroy.Raise(&kind);
        // Asked right after the second death with no frame in between, so the bell and the
        // applause must start within the event itself. In mode 1 the last wave leads to the boss
        // instead and both stay silent.
        EXPECT_EQ(bellSource.isPlaying(), mode != 1);
        EXPECT_EQ(crowd.isPlaying(), mode != 1);
    }
}

}  // namespace
