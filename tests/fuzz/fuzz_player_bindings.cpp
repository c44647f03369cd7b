// Any text as the player's bindings file: it applies what it can over the game's own
// bindings without crashing, and whatever it left is written and read back unchanged.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/input/BindingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    static const std::vector<std::string> kControls{"Punch", "Kick", "Fire", "up", "left"};
    static const engine::InputBindings kShipped = *engine::InputBindings::Load(engine::Content::Path("config/bindings.json"));
    engine::InputBindings b = kShipped;
    engine::BindingFile::Apply(b, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz-bindings.json");
    const std::string written = engine::BindingFile::Write(b, kControls);
    engine::InputBindings again = kShipped;
    engine::BindingFile::Apply(again, written, "written.json");
    if (engine::BindingFile::Write(again, kControls) != written) std::abort();
    engine::Log::Clear();
    return 0;
}
