/*
 * Answers from three sources in order: an override if set, then offline when headless, then a scan
 * of the network interfaces whose result is kept for kRecheckSeconds.
 */
#include "engine/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

#include "engine/services/Application.h"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;

struct ReachabilityState {
    std::optional<bool> override;
    bool cached = false;
    // Tells a cached false from no scan yet, so the first real check scans whatever the clock
    // reads.
    bool checked = false;
    Clock::time_point checkedAt;
};

ReachabilityState& State() {
    static ReachabilityState state;
    return state;
}

// An interface that is up and running with an address, other than loopback.
bool HasExternalInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // An interface can be listed with a null address, which must be skipped before its family
        // is read.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}
}  // namespace

bool Reachability::isInternetReachable() {
    ReachabilityState& s = State();
    if (s.override) return *s.override;
    if (Application::isHeadless()) return false;
    const Clock::time_point now = Clock::now();
    if (!s.checked || now - s.checkedAt >= std::chrono::duration<double>(kRecheckSeconds)) {
        s.cached = HasExternalInterface();
        s.checked = true;
        s.checkedAt = now;
    }
    return s.cached;
}

// Leaves the cache alone, so after nullopt a scan less than two seconds old still answers.
void Reachability::SetOverride(std::optional<bool> reachable) { State().override = reachable; }

}  // namespace engine
