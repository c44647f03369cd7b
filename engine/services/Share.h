#pragma once
// The phone's share sheet (title, subject, text). This build has none: a call is logged
// and recorded, and nothing else happens.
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
    static void ShareText(std::string_view title, std::string_view subject, std::string_view text);

    static const std::vector<ShareRequest>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
