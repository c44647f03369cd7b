#pragma once
// The analytics endpoint of the build, kept in content/config/analytics.json: "" (the
// default) keeps events in the data directory only.
#include <string>

// Throws ContentError when the file is malformed or names an address that is not http(s).
std::string ConfiguredAnalyticsEndpoint();
