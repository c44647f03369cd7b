#pragma once
// The owner of one GET in flight. Destroying or cancelling it ends the transfer, so a
// routine that holds its request cancels the download when the routine is stopped.
// Wait for it by checking isDone() once a frame, after the client's Poll.
#include <memory>

#include "engine/services/HttpResult.h"

namespace engine {

struct HttpTransfer;

class HttpRequest {
public:
    // An empty handle: done, with a failed result.
    HttpRequest() = default;
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const;
    // Final once isDone(); before that an empty failed result.
    const HttpResult& result() const;
    // Moves the decoded picture out of a done request, so a large one is not copied on
    // the main thread; empty before the request is done, or taken already.
    PixelImage TakeImage();

    // Ends the transfer now; the result becomes a failure "HTTP: cancelled".
    void Cancel();

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);

    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
