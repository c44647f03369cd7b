/*
 * Keeps the log in one process-wide state: Write adds each line to the capture and, unless quiet
 * is set, prints it to stderr, while Lines and Contains read that same capture. There is no
 * locking.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
// A long run must not grow without bound; the oldest half goes when the cap is hit.
constexpr size_t kMaxCapturedLines = 20000;

struct LogState {
    std::vector<std::string> lines;
    bool quiet = false;
#ifdef NDEBUG
    bool development = false;
#else
    bool development = true;
#endif
};

// Built on first use, so a static initializer elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    if (s.lines.size() >= kMaxCapturedLines) {
        // At 20000 captured lines the first 10000 go, so the list holds 10001 after this write.
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCapturedLines / 2);
    }
    s.lines.emplace_back(line);
    if (!s.quiet) {
        const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
        // The view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view fragment) {
    for (const std::string& l : State().lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() { State().lines.clear(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
bool Log::IsDevelopmentBuild() { return State().development; }
void Log::SetDevelopmentBuild(bool on) { State().development = on; }

}  // namespace engine
