/*
 * Registers a loader that adds ".json" to the asset key: "config/bindings" is read from the
 * content path of "config/bindings.json".
 */
#include "engine/input/InputTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/Content.h"
#include "engine/input/InputBindings.h"

namespace engine {

void RegisterInputTypes() {
    Assets::RegisterLoader<InputBindings>([](const std::string& key) { return InputBindings::Load(Content::Path(key + ".json")); });
}

}  // namespace engine
