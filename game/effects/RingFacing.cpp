/*
 * On wake in Boxing mode, sets the model's local rotation to identity (w comes first); other modes
 * keep the authored one.
 */
#include "game/effects/RingFacing.h"

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(RingFacing)
void RingFacing::Describe(engine::Schema<RingFacing>&) {}

void RingFacing::Awake() {
    if (game_data::InMode(GameMode::Boxing)) transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
