// Any JSON as a replay file: it is refused with a reason, or it reads as a replay whose
// own writing reads back as the same replay.
#include <string>

#include "game/app/ReplayFile.h"
#include "tests/fuzz/FuzzJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::OnContentJson(data, size, [](const engine::Json& document) {
        std::string error;
        const std::optional<ReplayFile> replay = ReplayFile::Parse(document, error);
        if (!replay) {
            if (error.empty()) std::abort();
            return;
        }
        const engine::Json written = replay->ToJson();
        const std::optional<ReplayFile> again = ReplayFile::Parse(written, error);
        if (!again || again->ToJson() != written) std::abort();
    });
}
