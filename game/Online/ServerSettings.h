// Where the game server is and how the client talks to it: settings.json values over built-in ones.
// A value that fails its check is refused by name (never by value) and the built-in one is used.
#pragma once

#include <cstddef>
#include <string>

class ServerSettings {
  public:
    static constexpr const char* kTargetHostKey = "targetHost";
    static constexpr const char* kSaltKey = "rankSignSalt";
    static constexpr const char* kAppVersionKey = "appVersion";
    static constexpr const char* kTimeoutKey = "serverTimeoutSeconds";
    // The test server's loopback address and the salt it shares.
    static constexpr const char* kDefaultTargetHost = "http://127.0.0.1:18080/";
    static constexpr const char* kDefaultSalt = "sash";
    static constexpr const char* kDefaultAppVersion = "1.0.0";
    static constexpr double kDefaultTimeoutSeconds = 8.0;
    // No reply of this protocol comes near it; a larger one fails as a network error.
    static constexpr size_t kMaxReplyBytes = 1 << 20;

    std::string targetHost = kDefaultTargetHost;
    std::string salt = kDefaultSalt;
    std::string appVersion = kDefaultAppVersion;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    size_t maxReplyBytes = kMaxReplyBytes;

    static ServerSettings Load();
    // An absolute http or https address ending in "/", with no control character or space.
    static bool IsValidTargetHost(const std::string& host);
};
