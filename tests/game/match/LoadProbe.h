#pragma once
// Records what reaches a loading panel, in place of loading a scene.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace levelstart {

class LoadProbe : public engine::Behaviour {
    ALLEY_COMPONENT(LoadProbe, Behaviour)

public:
    std::vector<std::string> scenes;
    void start_loading(const std::string& scene) { scenes.push_back(scene); }
};

}  // namespace levelstart
