#pragma once
// Marks where a fighter is placed, and which template is copied to make it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PlayerSpawnPoint : public engine::Component {
    ALLEY_COMPONENT(PlayerSpawnPoint, Component)

public:
    engine::Ref<engine::GameObject> defaultPlayerPrefab;
};
