// Any JSON as an animator controller: it must either load into a controller whose default
// state and transitions name states it has, or throw a ContentError.
#include "engine/anim/AnimControllerParser.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = fuzz::ParseJson(data, size);
    if (!document) return 0;
    fuzz::ExpectContentErrorOnly([&] { engine::AnimControllerParser::Parse(*document, "fuzz.controller.json"); });
    return 0;
}
