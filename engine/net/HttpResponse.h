// What came back from one HTTP request: the transport outcome, the status and the body text.
#pragma once

#include <string>

namespace engine {

struct HttpResponse {
    // No reply: bad address, DNS, connect, TLS, timeout, dropped connection, reply too large.
    bool isNetworkError = false;
    // A reply whose status is 400 or above.
    bool isHttpError = false;
    long statusCode = 0;
    std::string text;
    // A short description of the failure without the address (it may hold a setting).
    std::string error;

    bool IsSuccess() const { return !isNetworkError && !isHttpError; }
};

}  // namespace engine
