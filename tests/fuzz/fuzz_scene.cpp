// Any JSON as a scene file: building it (objects, fields, references, prefab instances,
// then waking them) must either succeed or throw a ContentError.
#include "engine/core/SceneLoader.h"
#include "tests/fuzz/FuzzJson.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::OnContentJson(data, size, [](const engine::Json& document) {
        const auto world = fuzz::MakeWorld();
        engine::SceneLoader::BuildScene(*world, document, "fuzz-scene.json");
    });
}
