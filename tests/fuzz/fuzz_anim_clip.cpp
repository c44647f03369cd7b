// Any JSON as an animation clip: it must either load into a clip with a finite length that
// samples without fault and travels a finite distance, or throw a ContentError.
#include <cmath>

#include "engine/anim/AnimClipParser.h"
#include "engine/anim/Pose.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::OnContentJson(data, size, [](const engine::Json& document) {
        const auto clip = engine::AnimClipParser::Parse(document, "fuzz.clip.json");
        if (!(clip->length > 0.0f) || !std::isfinite(clip->length)) std::abort();
        engine::Pose pose;
        for (float f : {0.0f, 0.37f, 1.0f}) clip->Sample(clip->length * f, pose);
        const glm::vec3 delta = clip->RootDelta(0.0, clip->length * 2.5, clip->loop);
        if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) std::abort();
    });
}
