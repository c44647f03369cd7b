/*
 * Checked conversion from JSON to the values animation files need. Readers test a value's type
 * before converting it and pass a failure to Fail, which throws, so the code after a check can
 * rely on it. Callers build the path as they descend, adding a key or index per level: a bad y in
 * the third key of a curve is reported at the curve's path plus "/2/1/1".
 */
#include "engine/anim/AnimFileReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/ContentError.h"

namespace engine {

void AnimFileReader::Fail(const std::string& path, const std::string& reason) const {
    throw ContentError(file_, path, reason);
}

// Refusing unknown keys turns a misspelled optional key into an error instead of a silently used
// default. Allowed keys that are absent pass here; Require reports those that must exist.
void AnimFileReader::ExpectObject(const Json& j, const std::string& path,
                                  std::initializer_list<const char*> allowed) const {
    if (!j.is_object()) Fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        if (!known) Fail(path + "/" + it.key(), "unknown key '" + it.key() + "'");
    }
}

// Returns a reference into object, so the document must outlive its use.
const Json& AnimFileReader::Require(const Json& object, const char* key, const std::string& path) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(path + "/" + key, "missing");
    return *it;
}

float AnimFileReader::Number(const Json& j, const std::string& path) const {
    if (!j.is_number()) Fail(path, "expected a number");
    // 1e39 is valid JSON but infinite as a float, and times and lengths must stay finite.
    const float value = j.get<float>();
    if (!std::isfinite(value)) Fail(path, "is too large");
    return value;
}

int AnimFileReader::Integer(const Json& j, const std::string& path) const {
    if (!j.is_number_integer()) Fail(path, "expected an integer");
    // Compares in the signedness the value is stored in, before narrowing: 3000000000 is refused
    // here rather than wrapping in get<int>. Values below the int range get the same message.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                               : (j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                  j.get<int64_t>() > std::numeric_limits<int>::max())) {
        Fail(path, "is too large");
    }
    return j.get<int>();
}

bool AnimFileReader::Bool(const Json& j, const std::string& path) const {
    if (!j.is_boolean()) Fail(path, "expected true or false");
    return j.get<bool>();
}

std::string AnimFileReader::String(const Json& j, const std::string& path) const {
    if (!j.is_string()) Fail(path, "expected a string");
    return j.get<std::string>();
}

glm::vec3 AnimFileReader::Vec3(const Json& j, const std::string& path) const {
    if (!j.is_array() || j.size() != 3) Fail(path, "expected [x, y, z]");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = Number(j[i], path + "/" + std::to_string(i));
    return v;
}

Vec3Curve AnimFileReader::Curve(const Json& j, const std::string& path, float end, bool endExcluded,
                                bool smooth) const {
    if (!j.is_array() || j.empty()) Fail(path, "expected a list of keys [[time, [x, y, z]], ...]");
    Vec3Curve curve;
    curve.smooth = smooth;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!j[i].is_array() || j[i].size() != 2) Fail(at, "expected a key [time, [x, y, z]]");
        const float time = Number(j[i][0], at + "/0");
        if (time < 0.0f || time > end || (endExcluded && time >= end)) {
            Fail(at + "/0", endExcluded ? "key time outside [0, length) (a looping clip wraps to its first key)"
                                        : "key time outside [0, length]");
        }
        // Strictly increasing times also rule out duplicates, so neighbouring keys always have a
        // time span above zero between them. The first key may start later than 0.
        if (!curve.keys.empty() && time <= curve.keys.back().time) Fail(at + "/0", "key times must increase");
        curve.keys.push_back({time, Vec3(j[i][1], at + "/1")});
    }
    return curve;
}

}  // namespace engine
