#pragma once
// Plain log lines: every module writes one line per event, starting with its name
// ("PREFS: store moved aside"). Tests and the scene runner read the captured lines.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };

    // Writes one line to stderr (unless quiet) and to the capture.
    static void Write(Level level, std::string_view line);
    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }

    // Every line written since the last Clear, in order.
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();

    // Quiet keeps lines off stderr (tests, run-scene with --dump); they are still captured.
    static void SetQuiet(bool quiet);

    // A development build shows developer aids (frame counter, generous coin defaults).
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);
};

}  // namespace engine
