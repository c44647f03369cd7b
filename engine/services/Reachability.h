#pragma once
// "Is the internet reachable": a cheap answer that never waits on the network, like a
// phone's connectivity flag. It says whether a network is up, not that a server answers.
#include <optional>

namespace engine {

class Reachability {
public:
    // Re-read at most this often; between reads the cached answer is returned.
    static constexpr double kRecheckSeconds = 2.0;

    static bool isInternetReachable();

    // A fixed answer for tests and headless runs; nullopt returns to the real check.
    // Without an override a headless run is offline, so it never depends on the
    // machine's network.
    static void SetOverride(std::optional<bool> reachable);
};

}  // namespace engine
