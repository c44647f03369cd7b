#pragma once
// The share call (title, subject, text). A phone hands it to its share sheet; this desktop
// build puts the text on the system clipboard, where the player pastes it. Every call is
// also recorded, and logged.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ShareRequest {
    std::string title;
    std::string subject;
    std::string text;
    bool operator==(const ShareRequest&) const = default;
};

class Share {
public:
    // True when the text reached the clipboard; with no video (headless) there is none,
    // and a log line says so.
    static bool ShareText(std::string_view title, std::string_view subject, std::string_view text);

    static const std::vector<ShareRequest>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
