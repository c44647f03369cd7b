#pragma once
// Where a picture is taken from: a pose and a perspective lens. As everywhere in the
// game's data, forward is local +z and right is local +x read left-handed (Unity's
// convention): a camera with a half turn about y looks along world −z and has world −x
// on its right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 0.0f;        // width / height; 0 takes the aspect of the picture drawn

    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

    // World to OpenGL eye space (looking along eye −z); mirrors z, so it turns the
    // left-handed reading of the world into OpenGL's right-handed one.
    glm::mat4 ViewMatrix() const;
    // fallbackAspect is used while aspect is 0.
    glm::mat4 ProjectionMatrix(float fallbackAspect) const;
    glm::mat4 ViewProjection(float fallbackAspect) const { return ProjectionMatrix(fallbackAspect) * ViewMatrix(); }

    // A camera at position looking at target (up is world +y).
    static CameraView LookAt(const glm::vec3& position, const glm::vec3& target, float fieldOfView = 60.0f);
};

}  // namespace engine
