#include "engine/services/Share.h"

#include "engine/core/Log.h"
#include "engine/services/PrintableText.h"

namespace engine {
namespace {
std::vector<ShareRequest>& Requests() {
    static std::vector<ShareRequest> requests;
    return requests;
}
}  // namespace

void Share::ShareText(std::string_view title, std::string_view subject, std::string_view text) {
    Requests().push_back({std::string(title), std::string(subject), std::string(text)});
    Log::Info("SHARE: no share service on this platform; '" + PrintableText(title) + "' not shared");
}

const std::vector<ShareRequest>& Share::Recorded() { return Requests(); }
void Share::ClearRecorded() { Requests().clear(); }

}  // namespace engine
