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
    const auto document = fuzz::ParseJson(data, size);
    if (!document) return 0;
    const auto world = fuzz::MakeWorld();
    fuzz::ExpectContentErrorOnly([&] {
        engine::SceneLoader::BuildTemplate(*world, *document, "fuzz-prefab.json");
        engine::SceneLoader::BuildObject(*world, *document, "fuzz-prefab.json");
    });
    return 0;
}
