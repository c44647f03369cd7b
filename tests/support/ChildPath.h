#pragma once
// Finds an object below root by the names on the way down ("Window/Tabs/Tab_1"), as a
// test of a shipped prefab reaches its buttons and labels; null when a name is missing.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

inline engine::GameObject* FindChildPath(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = &root.transform();
    while (t && !path.empty()) {
        const size_t slash = path.find('/');
        t = t->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t ? &t->gameObject() : nullptr;
}
