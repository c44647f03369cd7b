// Any JSON as an animator controller: it must either load or throw a ContentError.
#include "engine/anim/AnimControllerParser.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::OnContentJson(data, size, [](const engine::Json& document) {
        engine::AnimControllerParser::Parse(document, "fuzz.controller.json");
    });
}
