/*
 * Lists a level entry's fields for content, so that its title, sprite, scene and non-negative id
 * load by name.
 */
#include "game/combat/LevelData.h"

#include "engine/core/Schema.h"
#include "engine/ui/UiSprite.h"

ALLEY_TYPE(LevelData)
void LevelData::Describe(engine::Schema<LevelData>& s) {
    s.field("levelTitle", &LevelData::levelTitle)
        .field("levelSprite", &LevelData::levelSprite)
        .field("sceneToLoad", &LevelData::sceneToLoad)
        .field("levelId", &LevelData::levelId, engine::NumberRange::AtLeast(0));
}
