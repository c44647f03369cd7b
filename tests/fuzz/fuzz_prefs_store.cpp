// Any bytes as the preference file: opening it and reading every key must never crash,
// and whatever the file held, the store that results must take a write.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {
namespace fs = std::filesystem;

// Set once at start-up and shared by all inputs of the process.
fs::path folder;

void RemoveFolder() {
    // The error_code overload reports failure without throwing; an exception leaving an atexit
    // handler would end in std::terminate.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "alley-fuzz-prefs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
    if (mkdtemp(pattern.data()) == nullptr) abort();
    folder = pattern;
    atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Also clears side files a previous database may have left, so each input starts alone.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path path = folder / "prefs.sqlite";
    {
        // The inner scope closes the stream, flushing the bytes before the store opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Log::Clear();

    engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>(path));
    size_t seen = 0;
    for (const auto& [key, value] : engine::PlayerPrefs::All()) {
        // The float is compared, not converted, because casting a NaN or huge value to an integer
        // is undefined.
        seen += static_cast<size_t>(engine::PlayerPrefs::GetInt(key)) +
                static_cast<size_t>(engine::PlayerPrefs::GetFloat(key) != 0.0f) +
                engine::PlayerPrefs::GetString(key).size();
    }
    engine::PlayerPrefs::SetInt("total_coins", static_cast<int>(seen));
    if (engine::PlayerPrefs::GetInt("total_coins") != static_cast<int>(seen)) abort();
    engine::PlayerPrefs::Use(nullptr);
    return 0;
}
