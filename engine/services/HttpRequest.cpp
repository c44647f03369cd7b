/*
 * Reads and ends one transfer shared with the client: queries look at its main-thread fields,
 * while destruction, reassignment and Cancel() go through the client to stop it.
 */
#include "engine/services/HttpRequest.h"

#include "engine/services/HttpClient.h"
#include "engine/services/HttpTransfer.h"

#include <utility>

namespace engine {

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The old transfer is ended first, since replacing the pointer drops this handle's only
        // way to cancel it.
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

bool HttpRequest::isDone() const { return !transfer_ || transfer_->done; }

const HttpResult& HttpRequest::result() const {
    static const HttpResult kNoRequest{false, 0, {}, {}, "HTTP: no request"};
    static const HttpResult kPending{};
    if (!transfer_) return kNoRequest;
    return transfer_->done ? transfer_->result : kPending;
}

PixelImage HttpRequest::TakeImage() {
    if (!transfer_ || !transfer_->done) return {};
    return std::move(transfer_->result.image);
}

void HttpRequest::Cancel() {
    // Does nothing for an empty handle, a finished transfer or a client that is gone, so the
    // destructor may call it in any state.
    if (transfer_ && !transfer_->done && transfer_->client) transfer_->client->Cancel(*transfer_);
}

}  // namespace engine
