// One HTTP request as the client sends it: method, address, optional body, and its limits.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;         // POST only
    std::string contentType;  // sent as "Content-Type" when not empty
    // The whole exchange (resolve, connect, TLS, reply) must end within this; 0 means no limit.
    double timeoutSeconds = 10.0;
    // A reply body longer than this ends the transfer as a network error.
    size_t maxReplyBytes = 1 << 20;
};

}  // namespace engine
