#pragma once
// The sun: a directional light shining along its transform's forward. The first active
// one in the scene lights the picture and casts the shadows.
#include <array>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/RenderFrame.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

inline constexpr auto EnumEntries(LightType) { return std::array{std::pair{"Directional", LightType::Directional}}; }
inline constexpr auto EnumEntries(LightShadows) {
    return std::array{std::pair{"None", LightShadows::None}, std::pair{"Hard", LightShadows::Hard},
                      std::pair{"Soft", LightShadows::Soft}};
}

class Light : public Behaviour {
    ALLEY_COMPONENT(Light, Behaviour)

public:
    LightType lightType = LightType::Directional;  // "type" in content files
    Color color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowDistance = 40.0f;  // shadows are drawn this far in front of the camera

    // The light as the renderer takes it (ambient is the scene's, not the light's).
    DirectionalLight ToDirectional(const glm::vec3& ambient) const;
};

}  // namespace engine
