#include "game/effects/EffectTypes.h"

#include "game/effects/CameraShakeEffect.h"
#include "game/effects/FPSCounter.h"
#include "game/effects/MovingCar.h"

void RegisterEffectTypes() {
    CameraShakeEffect::StaticType();
    FPSCounter::StaticType();
    MovingCar::StaticType();
}
