#pragma once
// One entry of the level list a game-over screen reads to find the next scene.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UiSprite;
}

struct LevelData {
    ALLEY_RECORD(LevelData)

    std::string levelTitle;
    std::shared_ptr<engine::UiSprite> levelSprite;
    std::string sceneToLoad;
    int levelId = 0;
};
