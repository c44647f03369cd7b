#pragma once
// What a request and its client share about one transfer. Internal to the HTTP client.
#include <curl/curl.h>

#include <string>

#include "engine/services/HttpOptions.h"
#include "engine/services/HttpResult.h"

namespace engine {

class HttpClient;

struct HttpTransfer {
    std::string url;
    HttpOptions options;
    HttpResult result;
    bool done = false;
    bool overCap = false;
    // Null once the transfer is finished or its client is gone.
    HttpClient* client = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
