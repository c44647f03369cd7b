#pragma once
// The intro cutscenes' camera; it behaves exactly as CameraFollowCut.
#include "game/match/CameraFollowCut.h"

class CameraFollowCutscene : public CameraFollowCut {
    ALLEY_COMPONENT(CameraFollowCutscene, CameraFollowCut)
};
