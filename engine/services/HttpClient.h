#pragma once
// Asynchronous GET of text and pictures over libcurl's multi interface. Poll() runs once a
// frame on the main thread and never waits: it moves every transfer along as far as its
// sockets allow and finishes the ones that completed. Only http and https addresses are
// fetched, with TLS verification always on, a time-out, a body size cap and a bounded
// number of redirects.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/services/HttpOptions.h"
#include "engine/services/HttpRequest.h"

namespace engine {

struct HttpTransfer;
class World;

class HttpClient {
public:
    HttpClient();
    // Cancels every transfer still running; their handles stay valid and read cancelled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the frame loop polls.
    static HttpClient& Shared();

    // Starts a GET. A refused address gives a request that is already done and failed.
    HttpRequest Get(std::string_view url, const HttpOptions& options = {});

    void Poll();
    // Polls in the input step of every frame of the world, so routines waiting on a
    // request see it done in the same frame. The client must outlive the world.
    void PollEachFrame(World& world);

    // Transfers started and not yet finished or cancelled.
    size_t activeCount() const { return active_.size(); }

private:
    friend class HttpRequest;
    void Cancel(HttpTransfer& transfer);
    void Release(HttpTransfer& transfer);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> active_;
};

}  // namespace engine
