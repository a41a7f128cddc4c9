// The scene's HTTP client: GET and POST over http and https, each answered by a Future that the main
// thread resolves at the start of a frame's update. A reply nobody awaits any more is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Future.h"
#include "engine/core/SceneService.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpWorker;

class HttpClient : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::HttpClient;

    explicit HttpClient(Scene& owningScene);
    // Transfers still running are ended; their futures never become ready.
    ~HttpClient() override;

    // An address that is not an absolute http(s) one, or holds a control character or a space, is
    // refused at once with a network error, as is a content type with a control character.
    Future<HttpResponse> Send(HttpRequest request);
    Future<HttpResponse> Get(std::string url, double timeoutSeconds, size_t maxReplyBytes);
    Future<HttpResponse> Post(std::string url, std::string body, std::string contentType,
                              double timeoutSeconds, size_t maxReplyBytes);

    // Main thread: resolves the futures of replies that arrived. The frame calls it; tests may too.
    void DeliverReplies();
    // Requests sent and not yet delivered.
    size_t PendingCount() const { return promises.size(); }

  private:
    std::unique_ptr<HttpWorker> worker;  // started on the first request
    std::unordered_map<uint64_t, Promise<HttpResponse>> promises;
    uint64_t nextId = 1;
};

}  // namespace engine
