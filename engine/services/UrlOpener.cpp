/*
 * Checks an address against a list of schemes and a set of plain characters, then records it when
 * headless or starts xdg-open with it. Open() calls IsAllowed() first, so recorded and spawned
 * addresses have both passed. Spawn() remembers its child processes and collects the finished ones
 * on its next call, without waiting for a handler to exit.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/PrintableText.h"

extern char** environ;

namespace engine {
namespace {
struct OpenerState {
    std::vector<std::string> recorded;
    std::vector<pid_t> children;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

struct Scheme {
    std::string_view name;
    bool needsHost;
};

// Web pages, and the store apps of Android, iOS and Amazon.
constexpr std::array<Scheme, 5> kSchemes{{
    {"http", true},
    {"https", true},
    {"market", false},
    {"itms-apps", false},
    {"amzn", false},
}};

// Unreserved and reserved URL characters without those a shell or a handler script could
// read as syntax (quotes, $, `, ;, &, |, parentheses, globs, !, backslash).
bool IsPlainUrlChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the zero that ends the set, so a zero byte needs its own test.
    return std::strchr("-._~:/?#[]@+,=%", c) != nullptr && c != '\0';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void ReapFinishedChildren() {
    std::vector<pid_t>& children = State().children;
    // With WNOHANG, 0 means the child still runs; its pid or an error means there is nothing left
    // to wait for, so the entry goes.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool Spawn(const std::string& url) {
    ReapFinishedChildren();
    char program[] = "xdg-open";
    // argv takes writable char pointers, hence the copy; the address is passed as one argument,
    // with no shell parsing it at this step.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Warning(std::string("OPEN: cannot start xdg-open: ") + std::strerror(failed));
        return false;
    }
    State().children.push_back(pid);
    return true;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    const Scheme* known = nullptr;
    for (const Scheme& s : kSchemes) {
        if (s.name == scheme) known = &s;
    }
    if (!known) return false;
    for (const char c : url) {
        if (!IsPlainUrlChar(c)) return false;
    }
    const std::string_view rest = url.substr(colon + 1);
    if (known->needsHost) {
        if (rest.substr(0, 2) != "//") return false;
        // For a rest of //host/a the next slash is at 6, so 4 characters are taken; with no
        // delimiter the count is huge and substr stops at the end. A third slash straight after
        // the first two gives an empty host, which is refused.
        const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !host.empty();
    }
    // Something other than slashes must follow the colon: //details passes, // alone does not.
    return !rest.empty() && rest.find_first_not_of("/") != std::string_view::npos;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("OPEN: refused address '" + PrintableText(url) + "'");
        return false;
    }
    const std::string address(url);
    if (Application::isHeadless()) {
        State().recorded.push_back(address);
        Log::Info("OPEN: " + address + " (recorded, headless)");
        return true;
    }
    Log::Info("OPEN: " + address);
    return Spawn(address);
}

const std::vector<std::string>& UrlOpener::Recorded() { return State().recorded; }
void UrlOpener::ClearRecorded() { State().recorded.clear(); }

}  // namespace engine
