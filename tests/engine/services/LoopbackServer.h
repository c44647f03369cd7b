#pragma once
// A real HTTP server on 127.0.0.1 and a free port, run on its own thread for one test.
// Handlers that stall wait on Hold() until the test ends, so a client time-out or
// cancellation can be watched while the server is still busy.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::test {

class LoopbackServer {
public:
    httplib::Server& server() { return server_; }

    // Call after the handlers are registered.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LoopbackServer() {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Inside a handler: blocks until the test releases it (at most 20 s).
    void Hold() {
        ++held_;
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(20), [this] { return releasedFlag_; });
    }
    int heldCount() const { return held_.load(); }

    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            releasedFlag_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> held_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
};

}  // namespace engine::test
