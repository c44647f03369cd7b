#pragma once
// What a request, its client and the client's transfer thread share about one transfer.
// Internal to the HTTP client.
#include <curl/curl.h>

#include <string>

#include "engine/services/HttpOptions.h"
#include "engine/services/HttpResult.h"

namespace engine {

class HttpClient;

struct HttpTransfer {
    // Fixed before the transfer thread sees it.
    std::string url;
    HttpOptions options;
    // A POST sends this body with this content type; a GET leaves them empty.
    bool post = false;
    std::string postBody;
    std::string contentType;

    // Main thread only.
    HttpResult result;
    bool done = false;
    // Null once the transfer is finished or its client is gone.
    HttpClient* client = nullptr;

    // Transfer thread only, until it hands the transfer back.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResult received;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
