/*
 * Runs HTTP transfers through curl on one background thread and delivers the results on the thread
 * that calls Poll. Get and Post queue a shared transfer; Run configures and drives it, fills
 * received and queues it as finished; Poll then moves received into result and marks it done. The
 * mutex guards the three queues and stopping_, while active_, result and done are used without a
 * lock, so Get, Post, Poll and Cancel belong on one thread. A started request becomes done only
 * through Poll or Cancel.
 */
#include "engine/services/HttpClient.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/World.h"
#include "engine/services/HttpTransfer.h"
#include "engine/services/ImageDecoder.h"
#include "engine/services/PrintableText.h"

namespace engine {
namespace {
constexpr const char* kProtocols = "http,https";

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Anything but an http(s) address with no spaces or control bytes is refused before curl
// sees it; curl's own protocol limits then also hold for redirects.
const char* RefusalReason(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        return "only http and https addresses are fetched";
    }
    for (const char c : url) {
        // Where char is signed, a byte such as 0xC3 would read as -61 and be refused as a control
        // character; unsigned it is 195 and passes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the address holds spaces or control characters";
    }
    return nullptr;
}

// Called by curl for each piece of the body, after any decompression, so the cap holds for the
// unpacked size. With a cap of 65536 and 60000 bytes held, a piece of 8000 is refused. Returning
// fewer bytes than were given makes curl abort the transfer, and overCap lets TransferError tell
// that from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    std::string& body = transfer->received.body;
    if (body.size() + bytes > transfer->options.maxBodyBytes) {
        transfer->overCap = true;
        return 0;
    }
    body.append(data, bytes);
    return bytes;
}

// curl keeps bare pointers to the transfer, its error buffer, header list and post body, so the
// transfer must stay alive and in place until Close. The shared pointer in running sees to that.
void Configure(HttpTransfer& t) {
    CURL* easy = t.easy;
    const auto timeoutMs = static_cast<long>(t.options.timeoutSeconds * 1000.0);
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    // A post is not sent on to another address; a redirect answer ends as a status error in
    // Complete.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t.post ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(t.options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // 10 seconds become 10000 ms. A value under a millisecond truncates to 0, which curl takes as
    // no limit, hence the minimum of 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(timeoutMs, 1L));
    // Stops an answer whose declared length is too large before its body arrives; OnBody catches
    // those that declare none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Signals would reach the game's thread; the resolver runs on its own thread instead.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (t.post) {
        t.headers = curl_slist_append(nullptr, ("Content-Type: " + t.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
        // The explicit size lets the body hold zero bytes, as curl would otherwise measure it as a
        // C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.data());
    }
}

std::string TransferError(const HttpTransfer& t, CURLcode code) {
    const std::string where = " (" + PrintableText(t.url) + ")";
    // Tested first because curl reports the abort from OnBody as a plain write error, which would
    // hide the cause.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        return "HTTP: answer larger than " + std::to_string(t.options.maxBodyBytes) + " bytes" + where;
    }
    // curl does not fill the buffer for every failure, so its general text for the code stands in.
    const std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    return "HTTP: " + text + where;
}

// On the transfer thread, so a large picture never holds a frame.
void Complete(HttpTransfer& t, CURLcode code) {
    HttpResult& r = t.received;
    // Read for failed transfers too: an answer cut off halfway may already have a status.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        r.error = TransferError(t, code);
    } else if (r.status < 200 || r.status >= 300) {
        // Outside Image mode the body that came with, say, a 404 stays readable beside the error.
        r.error = "HTTP: status " + std::to_string(r.status) + " (" + PrintableText(t.url) + ")";
    } else {
        r.ok = true;
    }
    if (t.options.mode == HttpMode::Image) {
        if (r.ok) {
            std::string reason;
            // Only a successful answer is decoded, so an error page keeps its HTTP error instead
            // of a decoding one. An empty image turns the success into a failure.
            r.image = ImageDecoder::Decode(r.body.data(), r.body.size(), &reason);
            if (r.image.empty()) {
                r.ok = false;
                r.error = reason + " (" + PrintableText(t.url) + ")";
            }
        }
        r.body = std::string();
    }
}

// The order matters: curl wants the handle out of the multi handle before its cleanup, and the
// header list must outlive the handle that uses it. A transfer without headers passes null, which
// curl accepts.
void Close(HttpTransfer& t, CURLM* multi) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

// How long the transfer thread sleeps when no socket stirs; a new request wakes it sooner.
constexpr int kIdleWaitMs = 200;

// The static local makes curl's global set-up run once, however many clients are built.
void InitialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    assert(initialised);
    (void)initialised;
}
}  // namespace

HttpClient::HttpClient() {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    assert(multi_);
    // Started last, because Run uses multi_ straight away.
    thread_ = std::thread([this] { Run(); });
}

// Each Cancel takes its transfer out of active_, so the loop ends and no transfer keeps a pointer
// to this client. The thread is then woken to see stopping_, and joined before the multi handle
// goes, since Run still closes its transfers on that handle.
HttpClient::~HttpClient() {
    while (!active_.empty()) Cancel(*active_.back());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(Multi(multi_));
    thread_.join();
    curl_multi_cleanup(Multi(multi_));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpRequest HttpClient::Get(std::string_view url, const HttpOptions& options) {
    assert(options.timeoutSeconds > 0.0);
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = std::string(url);
    transfer->options = options;
    return Start(std::move(transfer));
}

HttpRequest HttpClient::Post(std::string_view url, std::string body, std::string_view contentType, const HttpOptions& options) {
    assert(options.timeoutSeconds > 0.0);
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = std::string(url);
    transfer->options = options;
    // The answer to a post stays text whatever mode the caller's options ask for.
    transfer->options.mode = HttpMode::Text;
    transfer->post = true;
    transfer->postBody = std::move(body);
    transfer->contentType = std::string(contentType);
    // A line break in it would add headers of its own.
    if (std::any_of(contentType.begin(), contentType.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        transfer->result.error = "HTTP: refused content type '" + PrintableText(contentType) + "'";
        // A refused request comes back already done: it never enters a queue and needs no Poll.
        transfer->done = true;
        return HttpRequest(std::move(transfer));
    }
    return Start(std::move(transfer));
}

HttpRequest HttpClient::Start(std::shared_ptr<HttpTransfer> transfer) {
    if (const char* reason = RefusalReason(transfer->url)) {
        transfer->result.error = "HTTP: refused '" + PrintableText(transfer->url) + "': " + reason;
        transfer->done = true;
        return HttpRequest(std::move(transfer));
    }
    transfer->client = this;
    // Keeps the transfer alive on the caller's side until Poll or Cancel forgets it.
    active_.push_back(transfer);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toStart_.push_back(transfer);
    }
    // Without the wake-up a new request could wait up to 200 ms for the thread's idle sleep to
    // end.
    curl_multi_wakeup(Multi(multi_));
    return HttpRequest(std::move(transfer));
}

void HttpClient::Poll() {
    Transfers finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps the lock short, so the transfer thread never waits while results are
        // handled.
        finished.swap(finished_);
    }
    for (const std::shared_ptr<HttpTransfer>& transfer : finished) {
        // A transfer cancelled meanwhile keeps its cancelled result.
        if (transfer->done) continue;
        // The transfer thread has let go of received by now: it queues a transfer only after its
        // last write, and the mutex orders that write before this read.
        transfer->result = std::move(transfer->received);
        transfer->done = true;
        Forget(*transfer);
    }
}

void HttpClient::PollEachFrame(World& world) {
    // The hook captures this client, so the client must outlive the world's use of the hook.
    world.hooks().input.push_back([this] { Poll(); });
}

// Marks the request done at once and leaves the curl side to the transfer thread, since only that
// thread may touch the easy handle. A transfer that is no longer in active_ gets the cancelled
// result but queues nothing.
void HttpClient::Cancel(HttpTransfer& transfer) {
    transfer.result = HttpResult{};
    transfer.result.error = "HTTP: cancelled";
    transfer.done = true;
    for (const std::shared_ptr<HttpTransfer>& t : active_) {
        if (t.get() != &transfer) continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            toCancel_.push_back(t);
        }
        curl_multi_wakeup(Multi(multi_));
        break;
    }
    Forget(transfer);
}

void HttpClient::Forget(HttpTransfer& transfer) {
    transfer.client = nullptr;
    std::erase_if(active_, [&](const std::shared_ptr<HttpTransfer>& t) { return t.get() == &transfer; });
}

// ---- Transfer thread ----

void HttpClient::Run() {
    // Local to this thread, so it needs no lock.
    Transfers running;
    for (;;) {
        Transfers started;
        Transfers cancelled;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            started.swap(toStart_);
            cancelled.swap(toCancel_);
        }
        // Starts go before cancels because a request made and cancelled between two rounds is in
        // both lists. In the other order the cancel would find nothing and the transfer would run
        // on.
        StartOn(running, started);
        CancelOn(running, cancelled);
        int stillRunning = 0;
        curl_multi_perform(Multi(multi_), &stillRunning);
        CompleteOn(running);
        // A wake-up sent while the thread was busy makes this return at once, so work queued in
        // the meantime does not wait out the sleep.
        curl_multi_poll(Multi(multi_), nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Transfers cut short by stopping_ are closed here, before the destructor frees the multi
    // handle.
    for (const std::shared_ptr<HttpTransfer>& transfer : running) Close(*transfer, Multi(multi_));
}

void HttpClient::StartOn(Transfers& running, const Transfers& started) {
    for (const std::shared_ptr<HttpTransfer>& transfer : started) {
        transfer->easy = curl_easy_init();
        if (!transfer->easy) {
            transfer->received.error = "HTTP: cannot create a transfer";
            // A transfer that cannot start takes the same way back as a finished one, so the
            // caller learns of it through Poll.
            Hand(transfer);
            continue;
        }
        Configure(*transfer);
        const CURLMcode added = curl_multi_add_handle(Multi(multi_), transfer->easy);
        if (added != CURLM_OK) {
            curl_easy_cleanup(transfer->easy);
            transfer->easy = nullptr;
            transfer->received.error = std::string("HTTP: ") + curl_multi_strerror(added);
            Hand(transfer);
            continue;
        }
        running.push_back(transfer);
    }
}

void HttpClient::CancelOn(Transfers& running, const Transfers& cancelled) {
    for (const std::shared_ptr<HttpTransfer>& transfer : cancelled) {
        const auto it = std::find(running.begin(), running.end(), transfer);
        // It finished or failed to start before the cancel arrived, so there is no handle left to
        // close. Poll skips it because done is already set.
        if (it == running.end()) continue;
        Close(*transfer, Multi(multi_));
        running.erase(it);
    }
}

void HttpClient::CompleteOn(Transfers& running) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied now because the message is no longer valid once Close removes the handle.
        const CURLcode code = message->data.result;
        const auto it = std::find_if(running.begin(), running.end(),
                                     [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == running.end()) continue;
        // A copy of the pointer, not a reference: the erase below drops the one in running and
        // ends the iterator.
        const std::shared_ptr<HttpTransfer> transfer = *it;
        running.erase(it);
        // Complete needs the easy handle for the status, so it runs before Close. Hand comes last,
        // because after it Poll may move received away on the other thread.
        Complete(*transfer, code);
        Close(*transfer, Multi(multi_));
        Hand(transfer);
    }
}

void HttpClient::Hand(const std::shared_ptr<HttpTransfer>& transfer) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(transfer);
}

}  // namespace engine
