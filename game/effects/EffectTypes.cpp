/*
 * Calls StaticType on the effect components and records, gathering them in one function that a
 * caller can run to have these types set up. The results are dropped, so the calls matter for what
 * they do, not for what they return.
 */
#include "game/effects/EffectTypes.h"

#include "game/effects/AudioItem.h"
#include "game/effects/AudioPlayer.h"
#include "game/effects/Billboard.h"
#include "game/effects/Blinker.h"
#include "game/effects/CamShake.h"
#include "game/effects/CameraFollow.h"
#include "game/effects/RingCamera.h"
#include "game/effects/RingFacing.h"
#include "game/effects/CameraShakeEffect.h"
#include "game/effects/CameraStage.h"
#include "game/effects/FPSCounter.h"
#include "game/effects/FloatCurve.h"
#include "game/effects/FloatCurveKey.h"
#include "game/effects/GameManager1.h"
#include "game/effects/MannequinWeaponModel.h"
#include "game/effects/MovingCar.h"
#include "game/effects/PopUpScale.h"
#include "game/effects/Rotator.h"
#include "game/effects/Scroller.h"
#include "game/effects/TimeToLive.h"
#include "game/effects/VolumeSlider.h"
#include "game/effects/music_senstivity_value.h"
#include "game/effects/sound_senstivity_value.h"
#include "game/effects/music_sound_on_off.h"
#include "game/effects/InteractiveSound.h"

// A new effect type needs its include above and a line here. The list is not sorted by dependency:
// CamShake comes before the FloatCurve it holds as fields. Plain helpers such as EffectPool have
// no type declaration and so do not appear.
void RegisterEffectTypes() {
    CameraShakeEffect::StaticType();
    FPSCounter::StaticType();
    MovingCar::StaticType();
    AudioItem::StaticType();
    AudioPlayer::StaticType();
    TimeToLive::StaticType();
    GameManager1::StaticType();
    CamShake::StaticType();
    FloatCurve::StaticType();
    FloatCurveKey::StaticType();
    CameraFollow::StaticType();
    RingCamera::StaticType();
    RingFacing::StaticType();
    Rotator::StaticType();
    Scroller::StaticType();
    Blinker::StaticType();
    Billboard::StaticType();
    PopUpScale::StaticType();
    CameraStage::StaticType();
    MannequinWeaponModel::StaticType();
    VolumeSlider::StaticType();
    music_senstivity_value::StaticType();
    sound_senstivity_value::StaticType();
    music_sound_on_off::StaticType();
    InteractiveSound::StaticType();
}
