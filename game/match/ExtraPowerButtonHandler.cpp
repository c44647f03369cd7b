#include "game/match/ExtraPowerButtonHandler.h"

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/opponents/IPowerButtonEnemy.h"

ALLEY_TYPE(ExtraPowerButtonHandler)

void ExtraPowerButtonHandler::Describe(engine::Schema<ExtraPowerButtonHandler>&) {}

bool ExtraPowerButtonHandler::ShouldShow() const {
    // The cheap test first: a frame near an area's edge searches nothing.
    if (!AwayFromAreaEdges()) return false;
    // Counted in place rather than through FindGameObjectsWithTag: this runs every frame
    // and a steady frame allocates nothing.
    const engine::GameObject* last = nullptr;
    int count = 0;
    for (const auto& object : gameObject().world().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || !object->CompareTag("Enemy")) continue;
        last = object.get();
        if (++count > 1) return false;
    }
    if (count != 1) return false;
    const auto* enemy = last->GetComponent<IPowerButtonEnemy>();
    return enemy && !enemy->IsDead() && enemy->IsMeshVisible();
}
