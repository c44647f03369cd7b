// Every test program runs without a display or a sound card, as CI does, and with a
// settings directory of its own, so neither it nor the games it starts read or write
// the player's key bindings and touch layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string config = (std::filesystem::temp_directory_path() / "alley-test-config-XXXXXX").string();
    const bool own = mkdtemp(config.data()) != nullptr;
    if (own) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (own) {
        std::error_code ec;
        std::filesystem::remove_all(config, ec);
    }
    return result;
}
