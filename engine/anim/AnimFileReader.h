#pragma once
// Reading our animation content files: typed values with the file and JSON path of
// anything wrong in the ContentError.
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>

#include "engine/anim/Vec3Curve.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AnimFileReader {
public:
    explicit AnimFileReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const;

    // The document must be an object whose keys are all in allowed.
    void ExpectObject(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) const;
    const Json& Require(const Json& object, const char* key, const std::string& path) const;

    float Number(const Json& j, const std::string& path) const;
    int Integer(const Json& j, const std::string& path) const;
    bool Bool(const Json& j, const std::string& path) const;
    std::string String(const Json& j, const std::string& path) const;
    glm::vec3 Vec3(const Json& j, const std::string& path) const;
    // [[time, [x, y, z]], ...] with times increasing within [0, end], or [0, end) when
    // endExcluded.
    Vec3Curve Curve(const Json& j, const std::string& path, float end, bool endExcluded, bool smooth) const;

private:
    std::string file_;
};

}  // namespace engine
