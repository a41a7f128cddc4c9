// Transfers run side by side on the worker through one multi handle; the worker sleeps in
// curl_multi_poll and is woken for new requests and for the stop.
#include "engine/net/HttpWorker.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

// Owns everything libcurl points into while one transfer runs: the body, the header list and the
// reply buffer. It must stay at one address until its easy handle has left the multi handle.
struct HttpWorker::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    std::string text;
    bool isTooLarge = false;

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

// Called by libcurl from curl_multi_perform, so it runs on the worker thread and touches the
// transfer without a lock. Returning fewer bytes than were offered makes libcurl abort.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpWorker::Transfer*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the text never grows past the limit. With a limit of 100 and 90
    // bytes held, 10 more are accepted, but 20 more would make 110 and end the transfer.
    if (transfer->text.size() + bytes > transfer->request.maxReplyBytes) {
        transfer->isTooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer->text.append(data, bytes);
    return bytes;
}

// Global setup must come before other libcurl use and happen once per process, however many
// workers are created; call_once also makes a second caller wait until it is finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpWorker::HttpWorker() {
    InitCurlOnce();
    multi = curl_multi_init();
    // Started last, because Run reads the multi handle at once.
    thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    // The flag is set before the wake-up, so the woken loop sees it. The join must come before the
    // cleanup, since Run uses the multi handle up to its last step.
    isStopping = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi));
    if (thread.joinable()) thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void HttpWorker::Submit(uint64_t id, HttpRequest request) {
    {
        std::lock_guard lock(mutex);
        pending.emplace_back(id, std::move(request));
    }
    // libcurl allows this call from another thread. If the worker is not sleeping at that moment,
    // its next poll returns at once, so the request does not wait out the poll time.
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
    std::lock_guard lock(mutex);
    // Swaps in an empty list under the lock, so each reply is handed out once.
    return std::exchange(finished, {});
}

void HttpWorker::Run() {
    auto* m = static_cast<CURLM*>(multi);
    while (!isStopping) {
        // New requests join before the perform call, so they start in this same pass, and
        // transfers that end in it are collected before the worker sleeps.
        StartPending();
        int stillRunning = 0;
        curl_multi_perform(m, &stillRunning);
        CollectDone();
        // Returns early on socket activity or a wake-up; otherwise the loop goes round after at
        // most 200 ms.
        curl_multi_poll(m, nullptr, 0, 200, nullptr);
    }
    // Each handle leaves the multi handle before its Transfer is deleted, because the destructor
    // cleans up the easy handle. No Finished entry is made for these.
    for (Transfer* t : running) {
        curl_multi_remove_handle(m, t->easy);
        delete t;
    }
    running.clear();
}

void HttpWorker::StartPending() {
    std::vector<std::pair<uint64_t, HttpRequest>> batch;
    {
        std::lock_guard lock(mutex);
        // Takes the whole queue in one swap, so Submit is not blocked while the handles are set
        // up.
        batch.swap(pending);
    }
    for (auto& [id, request] : batch) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = id;
        transfer->request = std::move(request);
        CURL* e = curl_easy_init();
        transfer->easy = e;
        const HttpRequest& r = transfer->request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        // Only the two web schemes, no redirects, certificates checked.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A proxy from the environment never carries loopback traffic.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Keeps libcurl from using signals for timeouts, which do not mix with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        if (r.timeoutSeconds > 0.0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
        // Rejects a reply whose announced length is over the limit before its body is read;
        // WriteReply covers replies that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteReply);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
        if (r.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // libcurl keeps this pointer and does not copy the body, so it must point into the
            // Transfer's own request, not the batch. The explicit size lets the body hold zero
            // bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        if (!r.contentType.empty()) {
            std::string header = "Content-Type: " + r.contentType;
            transfer->headers = curl_slist_append(transfer->headers, header.c_str());
        }
        // A small body goes at once instead of waiting for a "100 Continue".
        if (r.method == "POST") transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        if (transfer->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer->headers);
        // Lets CollectDone get from the easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(static_cast<CURLM*>(multi), e);
        // From here the running list owns the Transfer; CollectDone or the end of Run deletes it.
        running.push_back(transfer.release());
    }
}

void HttpWorker::CollectDone() {
    auto* m = static_cast<CURLM*>(multi);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        Finished done;
        done.id = transfer->id;
        // Copied now, because the message is no longer valid once the handle is removed below.
        CURLcode result = message->data.result;
        if (result != CURLE_OK) {
            done.response.isNetworkError = true;
            // curl's own sentence names no host, unlike its error buffer.
            done.response.error = transfer->isTooLarge || result == CURLE_FILESIZE_EXCEEDED
                                      ? "reply larger than the limit"
                                      : curl_easy_strerror(result);
        } else {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            done.response.statusCode = status;
            done.response.text = std::move(transfer->text);
            // A 404 is still a delivered reply: isHttpError is set and the body text is kept.
            // Redirects are not followed, so a 302 arrives here with neither error flag set.
            if (status >= 400) {
                done.response.isHttpError = true;
                done.response.error = "HTTP status " + std::to_string(status);
            }
        }
        curl_multi_remove_handle(m, transfer->easy);
        std::erase(running, transfer);
        delete transfer;
        std::lock_guard lock(mutex);
        finished.push_back(std::move(done));
    }
}

}  // namespace engine
