/*
 * Reads the endpoint string from the JSON config on every call, keeping no copy, and checks its
 * form before returning it.
 */
#include "game/app/AnalyticsEndpoint.h"

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

std::string ConfiguredAnalyticsEndpoint() {
    const std::string file = engine::Content::Path("config/analytics.json");
    const engine::Json doc = engine::Content::ReadJson(file);
    if (!doc.is_object()) throw engine::ContentError(file, "", "expected an object");
    const auto it = doc.find("endpoint");
    if (it == doc.end() || !it->is_string()) throw engine::ContentError(file, "/endpoint", "expected a string");
    const std::string url = it->get<std::string>();
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        throw engine::ContentError(file, "/endpoint", "expected an http or https address, or \"\"");
    }
    return url;
}
