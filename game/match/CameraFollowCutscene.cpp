/*
 * Registers the type; its fields and movement are inherited from CameraFollowCut.
 */
#include "game/match/CameraFollowCutscene.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(CameraFollowCutscene)
void CameraFollowCutscene::Describe(engine::Schema<CameraFollowCutscene>&) {}
