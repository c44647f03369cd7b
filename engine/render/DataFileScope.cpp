/*
 * Rejects object and component references, and reports failures with the path built from the
 * PushPath and PopPath calls around each nested value.
 */
#include "engine/render/DataFileScope.h"

#include "engine/core/ContentError.h"

namespace engine {

GameObject* DataFileScope::ResolveObject(const std::string&) {
    Fail("this file cannot refer to objects");
    __builtin_unreachable();
}

Component* DataFileScope::ResolveComponent(const std::string&, const TypeInfo&) {
    Fail("this file cannot refer to components");
    __builtin_unreachable();
}

void DataFileScope::Fail(const std::string& reason) {
    std::string path;
    // Segments "a" then "b" give "/a/b"; at the top level the path is empty.
    for (const std::string& segment : path_) path += "/" + segment;
    throw ContentError(file_, path, reason);
}

}  // namespace engine
