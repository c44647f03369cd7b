#pragma once
// The scene's ambient light and fog, on any object of the scene (the first active one
// counts). A scene without one has the defaults below and no fog.
#include <array>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/RenderFrame.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

inline constexpr auto EnumEntries(FogMode) {
    return std::array{std::pair{"Linear", FogMode::Linear}, std::pair{"Exponential", FogMode::Exponential},
                      std::pair{"ExponentialSquared", FogMode::ExponentialSquared}};
}

class RenderSettings : public Behaviour {
    ALLEY_COMPONENT(RenderSettings, Behaviour)

public:
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    Fog ToFog() const;
    glm::vec3 ambient() const { return {ambientLight.r, ambientLight.g, ambientLight.b}; }
};

}  // namespace engine
