// Address helpers: percent-encoding of query values and the check that refuses unsafe addresses.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class UrlText {
  public:
    // UTF-8 bytes percent-encoded; ASCII letters, digits and -._~ stay as they are.
    static std::string Encode(std::string_view value);
    // %XY sequences decoded (and '+' kept as it is); a broken sequence stays as written.
    static std::string Decode(std::string_view value);
    // No control character, no space, no byte outside ASCII.
    static bool IsSafe(std::string_view url);
    // An absolute "http://" or "https://" address with a host, safe as above.
    static bool IsAbsoluteHttp(std::string_view url);
};

}  // namespace engine
