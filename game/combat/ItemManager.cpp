/*
 * Exposes the item's pick-up trigger name to content under "AnimTrigger".
 */
#include "game/combat/ItemManager.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(ItemManager)
void ItemManager::Describe(engine::Schema<ItemManager>& s) { s.field("AnimTrigger", &ItemManager::AnimTrigger); }
