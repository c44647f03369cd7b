#include "game/opponents/OpponentTypes.h"

#include "game/opponents/CamShake.h"
#include "game/opponents/CamSlowMotionDelay.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyWaveSystem.h"
#include "game/opponents/FloatCurve.h"
#include "game/opponents/FloatCurveKey.h"
#include "game/opponents/TextAsset.h"
#include "game/opponents/UnitAnimator.h"

void RegisterOpponentTypes() {
    UnitAnimator::StaticType();
    EnemyAI::StaticType();
    EnemyWaveSystem::StaticType();
    EnemyActions::StaticType();
    TextAsset::RegisterLoader();
    CamShake::StaticType();
    CamSlowMotionDelay::StaticType();
    FloatCurve::StaticType();
    FloatCurveKey::StaticType();
}
