#pragma once
// Asynchronous GET of text and pictures, and POST of small reports, over libcurl's multi
// interface. The transfers, the
// inflating of compressed answers and the decoding of pictures run on the client's own
// thread, so no frame waits on them; Poll() runs once a frame on the main thread and only
// hands over the results that are ready. Only http and https addresses are fetched, with
// TLS verification always on, a time-out, a body size cap (on the inflated bytes) and a
// bounded number of redirects.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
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
    // Starts a POST of body with the given content type; the answer is read as text and no
    // redirect is followed, so the body never goes anywhere but the address given.
    HttpRequest Post(std::string_view url, std::string body, std::string_view contentType, const HttpOptions& options = {});

    void Poll();
    // Polls in the input step of every frame of the world, so routines waiting on a
    // request see it done in the same frame. The client must outlive the world.
    void PollEachFrame(World& world);

    // Transfers started and not yet finished or cancelled.
    size_t activeCount() const { return active_.size(); }

private:
    friend class HttpRequest;
    using Transfers = std::vector<std::shared_ptr<HttpTransfer>>;

    HttpRequest Start(std::shared_ptr<HttpTransfer> transfer);
    void Cancel(HttpTransfer& transfer);
    // Main thread: the transfer is over for the game.
    void Forget(HttpTransfer& transfer);
    // The transfer thread's loop, and its steps.
    void Run();
    void StartOn(Transfers& running, const Transfers& started);
    void CancelOn(Transfers& running, const Transfers& cancelled);
    void CompleteOn(Transfers& running);
    void Hand(const std::shared_ptr<HttpTransfer>& transfer);

    void* multi_ = nullptr;
    // Main thread only: started and not yet finished or cancelled.
    Transfers active_;

    std::mutex mutex_;
    // Guarded by mutex_: what the main thread asks of the transfer thread, and its answers.
    Transfers toStart_;
    Transfers toCancel_;
    Transfers finished_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
