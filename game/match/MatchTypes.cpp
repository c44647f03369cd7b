/*
 * Gathers the match components in one function that calls StaticType on each of them. The returned
 * values are dropped, so the calls matter only for what they do. Each component header included
 * above has exactly one call below, and the function keeps no state of its own and takes no input.
 */
#include "game/match/MatchTypes.h"

#include "game/match/Allow_Power_Punch.h"
#include "game/match/CameraFollowCut.h"
#include "game/match/CameraFollowCutscene.h"
#include "game/match/CameraFollowRotate.h"
#include "game/match/DesktopInputBridge.h"
#include "game/match/DesktopLevelKeys.h"
#include "game/match/TouchLayout.h"
#include "game/match/TouchLayoutEditor.h"
#include "game/match/ExtraPowerButtonHandler.h"
#include "game/match/Fade_Manager_F.h"
#include "game/match/FaderController.h"
#include "game/match/GameManager.h"
#include "game/match/GoArrow.h"
#include "game/match/IngameGui.h"
#include "game/match/Ingame_Player_Image_Name.h"
#include "game/match/InstantPowerStrike.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/LevelNumberLabel.h"
#include "game/match/ModeObjectiveLabel.h"
#include "game/match/LevelStyleControls.h"
#include "game/match/UnplayableModePanel.h"
#include "game/match/ArenaStarter.h"
#include "game/match/PlaySFXOnStart.h"
#include "game/match/PowerButton.h"
#include "game/match/SwitchControls.h"
#include "game/match/UIButton.h"
#include "game/match/UIJoystick.h"
#include "game/match/array_start_pos.h"
#include "game/match/camerarotate.h"
#include "game/match/game_starter.h"
#include "game/match/hint_mover.h"
#include "game/match/reward_video_interface.h"
#include "game/match/tutorial.h"
#include "game/match/InGameMusicHandler.h"
#include "game/match/Sounds_Manager_NEW.h"
#include "game/match/moving_car_script.h"
#include "game/match/playFX.h"
#include "game/match/AirStrikeCaller.h"
#include "game/match/FaderAnimation.h"

// When adding a component to this folder's list, add both its header and a line here: the header
// is needed because StaticType is called on the class itself, and a header without a call compiles
// without any complaint. What a component exposes is not decided here but in its own Describe, so
// a new field or method needs no change in this function. Renaming or removing a class does, or
// the build breaks.
void RegisterMatchTypes() {
    UIButton::StaticType();
    UIJoystick::StaticType();
    Joy_Stick_Handler::StaticType();
    PowerButton::StaticType();
    InstantPowerStrike::StaticType();
    GoArrow::StaticType();
    Allow_Power_Punch::StaticType();
    ExtraPowerButtonHandler::StaticType();
    SwitchControls::StaticType();
    LevelStyleControls::StaticType();
    DesktopInputBridge::StaticType();
    DesktopLevelKeys::StaticType();
    TouchLayout::StaticType();
    TouchLayoutEditor::StaticType();
    CameraFollowCut::StaticType();
    CameraFollowCutscene::StaticType();
    CameraFollowRotate::StaticType();
    camerarotate::StaticType();
    PlaySFXOnStart::StaticType();
    reward_video_interface::StaticType();
    game_starter::StaticType();
    GameManager::StaticType();
    Fade_Manager_F::StaticType();
    FaderController::StaticType();
    array_start_pos::StaticType();
    Ingame_Player_Image_Name::StaticType();
    IngameGui::StaticType();
    tutorial::StaticType();
    hint_mover::StaticType();
    LevelNumberLabel::StaticType();
    ModeObjectiveLabel::StaticType();
    UnplayableModePanel::StaticType();
    ArenaStarter::StaticType();
    InGameMusicHandler::StaticType();
    Sounds_Manager_NEW::StaticType();
    moving_car_script::StaticType();
    playFX::StaticType();
    AirStrikeCaller::StaticType();
    FaderAnimation::StaticType();
}
