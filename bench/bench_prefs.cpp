// Preference store costs: a durable write to a real file, and a read from the cache, which
// the game does freely from Update and must stay within a microsecond.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {
namespace fs = std::filesystem;

// A store file in a fresh folder under the system temp folder (a real disk, not tmpfs,
// where TMPDIR points to one), removed afterwards.
class BenchStoreFile {
public:
    BenchStoreFile() {
        std::string pattern = (fs::temp_directory_path() / "alley-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    }
    ~BenchStoreFile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Path() const { return dir_ / "prefs.sqlite"; }

private:
    fs::path dir_;
};

void BM_SetIntDurable(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchStoreFile file;
    engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>(file.Path()));
    int coins = 0;
    for (auto _ : state) engine::PlayerPrefs::SetInt("total_coins", ++coins);
    engine::PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

// About as many keys as a player's store holds after a few levels.
void BM_GetIntCached(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchStoreFile file;
    engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>(file.Path()));
    for (int n = 1; n <= 20; ++n) {
        engine::PlayerPrefs::SetInt("characters_unlocked_" + std::to_string(n), n == 1);
        engine::PlayerPrefs::SetInt("weapon_" + std::to_string(n) + "_health", 1);
    }
    engine::PlayerPrefs::SetInt("total_coins", 120);
    engine::PlayerPrefs::SetFloat("music_value", 0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("total_coins"));
    engine::PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_GetIntCached)->Unit(benchmark::kNanosecond);

}  // namespace
