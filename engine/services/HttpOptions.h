#pragma once
// How one GET is made: what the body becomes and the limits that end it.
#include <cstddef>

namespace engine {

enum class HttpMode {
    Text,   // the body as received
    Image,  // the body decoded as a JPEG or PNG picture
};

struct HttpOptions {
    HttpMode mode = HttpMode::Text;
    // The whole request, connecting included; must be positive.
    double timeoutSeconds = 20.0;
    // A longer answer is aborted as it arrives and reported as failed.
    size_t maxBodyBytes = 8u * 1024u * 1024u;
    int maxRedirects = 5;
};

}  // namespace engine
