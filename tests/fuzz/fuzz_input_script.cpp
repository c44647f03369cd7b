// Any JSON as an input script: it must either throw a ContentError or give events with
// times of zero or more that are all delivered by the time of the last one.
#include <cmath>

#include "game/app/InputScript.h"
#include "tests/fuzz/FuzzJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::OnContentJson(data, size, [](const engine::Json& document) {
        InputScript script = InputScript::Parse(document, "fuzz-input.json");
        double last = 0.0;
        for (const ScriptEvent& e : script.events()) {
            if (!(e.t >= 0.0)) std::abort();
            last = std::fmax(last, e.t);
        }
        size_t delivered = 0;
        script.Deliver(last, [&](const ScriptEvent&) { ++delivered; });
        if (delivered != script.events().size() || !script.finished()) std::abort();
    });
}
