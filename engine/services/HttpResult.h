#pragma once
// The outcome of one GET, final once its request is done.
#include <string>

#include "engine/core/PixelImage.h"

namespace engine {

struct HttpResult {
    // A 2xx answer that arrived whole (and, for pictures, decoded).
    bool ok = false;
    // The final HTTP status; 0 when no answer arrived.
    long status = 0;
    // The answer's bytes in text mode, also for error statuses; empty in picture mode.
    std::string body;
    // The decoded picture in picture mode.
    PixelImage image;
    // Why it failed, one line starting with the module; empty on success.
    std::string error;
};

}  // namespace engine
