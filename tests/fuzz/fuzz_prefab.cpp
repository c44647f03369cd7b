// Any JSON as a prefab file: building it as a template and then as a live object must
// either succeed or throw a ContentError.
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
        engine::SceneLoader::BuildTemplate(*world, document, "fuzz-prefab.json");
        engine::SceneLoader::BuildObject(*world, document, "fuzz-prefab.json");
    });
}
