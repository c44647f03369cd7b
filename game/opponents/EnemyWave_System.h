#pragma once
// The enemies of a street-fight level: for the chosen level it sends each wave's opening
// group, replaces fallen enemies until the wave's quota has entered, moves on to the next
// wave (at once, or when the player walks into the next area), then stages a boss entry
// with a camera showcase, and declares the level won a while after the boss falls.
// Found by others through the tag "wavesystem".
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/opponents/Waves_Info.h"

namespace engine {
class AudioSource;
}

class LevelHud;
class LevelStarter;
class MatchRecord;

class EnemyWave_System : public engine::Behaviour {
    ALLEY_COMPONENT(EnemyWave_System, Behaviour)

public:
    glm::vec3 OldPosCam{0.0f};
    glm::quat OldRotationCam{1.0f, 0.0f, 0.0f, 0.0f};
    bool StartLerpCamera = false;
    bool StartRotateCamera = false;
    bool MoveCamBackPos = false;
    bool MoveCamBackRot = false;
    std::vector<engine::Ref<engine::GameObject>> FightingEnemies;
    std::vector<engine::Ref<engine::GameObject>> FightingEnemySpawnPoints;
    engine::Ref<engine::AudioSource> InGameVocals;
    engine::AudioClipPtr ApplouseSound;
    engine::Ref<MatchRecord> Game_ManagerScript;
    int current_LevelNumber = 0;
    int totalEnemiesInThis_Wave = 0;
    int totalEnemies_This_Level = 0;
    int currentWave = 0;
    int totalEnemies_Left_InLevel = 0;
    int totalEnemiesLeft_IN_Wave = 0;
    int MaxAttackers_In_Level = 0;
    int enemies_Spawned = 0;
    std::vector<Waves_Info> LEVELS;
    engine::Ref<engine::GameObject> Level_Complete_Bar;
    engine::Ref<engine::GameObject> Joystick;
    engine::Ref<LevelHud> ingameguiScript;
    engine::Ref<engine::GameObject> BossSpawnPosRight;
    engine::Ref<engine::GameObject> BossSpawnPosLeft;
    std::shared_ptr<engine::AnimController> EnemyAnimatorController;
    std::vector<std::shared_ptr<engine::AnimController>> BossAnimations;
    engine::Ref<engine::AudioSource> VocalSoundAudioSource;
    std::vector<engine::AudioClipPtr> VocalSoundsClips;
    engine::Ref<engine::GameObject> CamFollowCamera;
    engine::Ref<LevelStarter> _GameStarterScript;
    std::vector<engine::Ref<engine::GameObject>> Bosses;
    bool BossInstantiated = false;
    engine::Ref<engine::GameObject> Boss;

    // First activation, before the level is chosen: the opening group from the level
    // entry and wave stored on the object, and the enemy tactics shortly after.
    void Awake() override;
    // Chooses the level entry, resets the counters and listens for enemy deaths.
    void OnEnable() override;
    void OnDisable() override;
    // The boss showcase camera moves.
    void Update() override;

    // Pr_Once sends the level's opening group; otherwise one enemy while the wave's quota
    // has not all entered.
    void Check_For_EnemySpawn(bool Pr_Once);
    void SPAWN_ENEMY();
    // Counts a defeat, updates the progress bar and advances the wave or the boss phase.
    void onUnitDestroy(engine::GameObject* g);
    // Starts the boss entry (real-time waits).
    void InstantiateBoss();
    // Starts the end of the showcase (real-time wait).
    void StartFight();
    // Gives control back to the player and the boss.
    void MakeThingsNormal();
    void make_game_win();
    void SetEnemyTactics();
    // A cleared wave that is not the last waits here until the player walks into the next area.
    bool WaitsForNextArea() const { return !BossInstantiated && enemies_Spawned == 0; }
    // The fighting style of the chosen level entry; bare hands without one.
    Level_Type LevelStyle() const;

private:
    // Seconds from the last fall of the level to the win, boss or no boss.
    static constexpr float kWinDelay = 3.0f;

    engine::Routine BossEntryRoutine();
    engine::Routine StartFightRoutine();
    // The level entry / current wave, or null (logged once) when the scene lacks it.
    Waves_Info* CurrentLevel();
    EnemyWave* CurrentWave();
    engine::GameObject* Player() const;
    // Logs a scene set-up fault once per instance and key.
    void WarnOnce(const std::string& key, const std::string& line);

    std::vector<std::string> warned_;
};
