#pragma once
// Level start-up: the scene opens frozen behind the tap-to-play panel while the selected
// fighter, the level scenery and the input hub are created; the tap unfreezes time and
// hands the stick to the player.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/opponents/LevelStarter.h"

class LevelStyleControls;

class game_starter : public LevelStarter {
    ALLEY_COMPONENT(game_starter, LevelStarter)

public:
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> FightingCamera;
    std::vector<engine::Ref<engine::GameObject>> FighterPlayers;  // indexed by fighter number
    engine::Ref<engine::GameObject> FightingLevel;
    engine::Ref<engine::AudioSource> InGameVocals;
    std::shared_ptr<engine::AudioClip> BellSound;
    engine::Ref<engine::GameObject> EnemyWaveSystem;
    engine::Ref<engine::GameObject> JoyStick;  // carries Joy_Stick_Handler
    engine::Ref<engine::GameObject> vocals_sound;
    engine::Ref<engine::GameObject> level_start_panel;
    engine::Ref<engine::GameObject> ingame_panel;
    engine::Ref<engine::GameObject> CanNotWinTextObj;
    engine::Ref<LevelStyleControls> StyleControls;  // the HUD's buttons for the level's style
    bool once_called = false;
    engine::Ref<engine::GameObject> player;   // the created fighter
    engine::Ref<engine::GameObject> ads_obj;  // the persistent "ads_obj", if any

    // Freezes the scene and builds the match.
    void Awake() override;
    // First frame: wave system, stick and camera on, the start adverts, the level-start count.
    void Start() override;

    // The tap-to-play control; later taps do nothing.
    void start_the_game();
    // The start panel's upgrade button: back to the menu's fighter selection.
    void UpGradeBtnClicked();
    void PlayBellSound() override;
    engine::GameObject* IngamePanel() const override { return ingame_panel.get(); }
    engine::GameObject* StickObject() const override { return JoyStick.get(); }
    engine::GameObject* Fighter() const override { return player.get(); }
    // The two halves of start-up, also run by FaderController after an intro cutscene.
    void DoStarterAwakeThings();
    void DoStarterTabToPlayThings();
    // The selected fighter ("character_sel_1") copied from a list indexed by fighter
    // number, or null (logged) when the list lacks it; arenas of other modes use it too.
    static engine::GameObject* CreateFighter(const std::vector<engine::Ref<engine::GameObject>>& fighters,
                                             const glm::vec3& at);
    // The input hub resource, copied to the world origin.
    static void CreateInputHub();

    void Show_Banner();
    void Hide_Banner();
    void show_ad_without_date_checker(const std::string& ad_is);
    void show_ad_with_date_checker(const std::string& ad_is);

private:
    void SetJoystickUsable(bool usable) const;
    // The chosen level's fighting style, on the fighter and on the HUD's buttons.
    void ApplyLevelStyle();
};
