#include "game/app/Registration.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/combat/BreakableObject.h"
#include "game/combat/DamageObject.h"
#include "game/combat/GameSettings.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/LevelData.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/PlayerSpawnPoint.h"
#include "game/combat/TrainingDummy.h"
#include "game/combat/UIHUDHealthBar.h"
#include "game/combat/UnitState.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponPickup.h"
#include "game/effects/CameraShakeEffect.h"
#include "game/effects/FPSCounter.h"
#include "game/effects/MovingCar.h"
#include "game/match/Allow_Power_Punch.h"
#include "game/match/AudioItem.h"
#include "game/match/AudioPlayer.h"
#include "game/match/CameraFollow.h"
#include "game/match/CameraFollowCut.h"
#include "game/match/CameraFollowCutscene.h"
#include "game/match/CameraFollowRotate.h"
#include "game/match/DesktopInputBridge.h"
#include "game/match/ExtraPowerButtonHandler.h"
#include "game/match/GameManager1.h"
#include "game/match/InputManager.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/PlaySFXOnStart.h"
#include "game/match/PowerButton.h"
#include "game/match/SwitchControls.h"
#include "game/match/TimeToLive.h"
#include "game/match/UIButton.h"
#include "game/match/UIJoystick.h"
#include "game/match/camerarotate.h"
#include "game/opponents/CamShake.h"
#include "game/opponents/CamSlowMotionDelay.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWaveSystem.h"
#include "game/opponents/FloatCurve.h"
#include "game/opponents/FloatCurveKey.h"
#include "game/opponents/TextAsset.h"
#include "game/opponents/UnitAnimator.h"
#include "game/progression/game_data.h"

void RegisterAllTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterInputTypes();
    engine::AudioSource::StaticType();
    engine::AudioListener::StaticType();
    engine::RenderSystem::RegisterTypes();
    engine::RegisterUiTypes();

    game_data::StaticType();
    GameSettings::StaticType();
    InputManager::StaticType();
    UIButton::StaticType();
    UIJoystick::StaticType();
    Joy_Stick_Handler::StaticType();
    PowerButton::StaticType();
    Allow_Power_Punch::StaticType();
    ExtraPowerButtonHandler::StaticType();
    SwitchControls::StaticType();
    DesktopInputBridge::StaticType();
    HealthSystem::StaticType();
    UIHUDHealthBar::StaticType();
    DamageObject::StaticType();
    LevelData::StaticType();
    PlayerSpawnPoint::StaticType();
    UnitState::StaticType();
    PlayerCombat::StaticType();
    PlayerMovement::StaticType();
    UnitAnimator::StaticType();
    EnemyAI::StaticType();
    EnemyWaveSystem::StaticType();
    Weapon::StaticType();
    EnemyActions::StaticType();
    WeaponPickup::StaticType();
    BreakableObject::StaticType();
    TrainingDummy::StaticType();
    TextAsset::RegisterLoader();
    CameraFollow::StaticType();
    CameraFollowCut::StaticType();
    CameraFollowCutscene::StaticType();
    CameraFollowRotate::StaticType();
    camerarotate::StaticType();
    CamShake::StaticType();
    CamSlowMotionDelay::StaticType();
    FloatCurve::StaticType();
    FloatCurveKey::StaticType();
    CameraShakeEffect::StaticType();
    FPSCounter::StaticType();
    MovingCar::StaticType();
    AudioItem::StaticType();
    AudioPlayer::StaticType();
    TimeToLive::StaticType();
    PlaySFXOnStart::StaticType();
    GameManager1::StaticType();
}
