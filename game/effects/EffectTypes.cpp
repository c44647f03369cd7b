#include "game/effects/EffectTypes.h"

#include "game/effects/Billboard.h"
#include "game/effects/Blinker.h"
#include "game/effects/CameraShakeEffect.h"
#include "game/effects/CameraStage.h"
#include "game/effects/FPSCounter.h"
#include "game/effects/MannequinWeaponModel.h"
#include "game/effects/MovingCar.h"
#include "game/effects/PopUpScale.h"
#include "game/effects/Rotator.h"
#include "game/effects/Scroller.h"

void RegisterEffectTypes() {
    CameraShakeEffect::StaticType();
    FPSCounter::StaticType();
    MovingCar::StaticType();
    Rotator::StaticType();
    Scroller::StaticType();
    Blinker::StaticType();
    Billboard::StaticType();
    PopUpScale::StaticType();
    CameraStage::StaticType();
    MannequinWeaponModel::StaticType();
}
