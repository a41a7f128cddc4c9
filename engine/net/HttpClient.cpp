/*
 * Checks requests on the calling thread, hands accepted ones to a background worker and matches
 * replies to their futures by id. Get and Post only fill in a request; Send holds the checks and
 * the hand-over. While a transfer runs, its promise waits in a map on this side, so the worker
 * handles nothing but ids, requests and responses. The future of a sent request resolves only when
 * DeliverReplies runs.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpWorker.h"
#include "engine/net/UrlText.h"

namespace engine {
namespace {

Future<HttpResponse> Refused(const char* why) {
    HttpResponse response;
    response.isNetworkError = true;
    response.error = why;
    return Future<HttpResponse>::FromValue(std::move(response));
}

}  // namespace

HttpClient::HttpClient(Scene& owningScene) : SceneService(owningScene) {}

// Defined here, where HttpWorker is a complete type, because unique_ptr needs that to delete it.
HttpClient::~HttpClient() = default;

Future<HttpResponse> HttpClient::Send(HttpRequest request) {
    if (!UrlText::IsAbsoluteHttp(request.url)) return Refused("address refused");
    // The worker pastes this value into a header line, where a line break would begin another
    // header.
    for (char c : request.contentType)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return Refused("content type refused");
    if (request.method != "GET" && request.method != "POST") return Refused("method refused");
    if (!worker) worker = std::make_unique<HttpWorker>();
    uint64_t id = nextId++;
    Promise<HttpResponse> promise;
    Future<HttpResponse> future = promise.GetFuture();
    promises.emplace(id, std::move(promise));
    worker->Submit(id, std::move(request));
    return future;
}

Future<HttpResponse> HttpClient::Get(std::string url, double timeoutSeconds, size_t maxReplyBytes) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.maxReplyBytes = maxReplyBytes;
    return Send(std::move(request));
}

Future<HttpResponse> HttpClient::Post(std::string url, std::string body, std::string contentType,
                                      double timeoutSeconds, size_t maxReplyBytes) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    request.timeoutSeconds = timeoutSeconds;
    request.maxReplyBytes = maxReplyBytes;
    return Send(std::move(request));
}

void HttpClient::DeliverReplies() {
    // The worker is created by the first request that passes the checks; before that there is
    // nothing to collect.
    if (!worker) return;
    for (HttpWorker::Finished& done : worker->TakeFinished()) {
        auto it = promises.find(done.id);
        if (it == promises.end()) continue;
        it->second.SetValue(std::move(done.response));
        promises.erase(it);
    }
}

}  // namespace engine
