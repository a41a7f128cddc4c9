// The one thread that runs every HTTP transfer (libcurl's multi interface), so no frame waits on DNS,
// connect, TLS or a slow reply. No game code runs on it: it only moves requests in and replies out.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpWorker {
  public:
    struct Finished {
        uint64_t id = 0;
        HttpResponse response;
    };

    HttpWorker();
    // Ends transfers still running (their replies are never delivered) and joins the thread.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(uint64_t id, HttpRequest request);
    // Replies finished since the last call, in the order they finished.
    std::vector<Finished> TakeFinished();

    // One running transfer; defined beside the worker.
    struct Transfer;

  private:
    void Run();
    void StartPending();
    void CollectDone();

    void* multi = nullptr;  // CURLM*, kept out of the header
    std::mutex mutex;
    std::vector<std::pair<uint64_t, HttpRequest>> pending;
    std::vector<Finished> finished;
    std::vector<Transfer*> running;  // worker thread only
    std::atomic<bool> isStopping{false};
    std::thread thread;
};

}  // namespace engine
