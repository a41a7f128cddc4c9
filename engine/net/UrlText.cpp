/*
 * Turns text into percent-encoded form and back, and decides which addresses may be requested.
 * Encode and Decode work byte by byte and keep no state. IsAbsoluteHttp first applies the
 * character check of IsSafe, then looks at the scheme and the host part; HttpClient refuses a
 * request when it returns false.
 */
#include "engine/net/UrlText.h"

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string UrlText::Encode(std::string_view value) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 below: 0xC3 becomes
        // "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool isPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
        if (isPlain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string UrlText::Decode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // Two more characters must follow the percent sign. In "%41%4" the first sequence gives
        // "A", while the short "%4" is copied as it stands.
        if (value[i] == '%' && i + 2 < value.size()) {
            int high = HexValue(value[i + 1]);
            int low = HexValue(value[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(value[i]);
    }
    return out;
}

bool UrlText::IsSafe(std::string_view url) {
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

bool UrlText::IsAbsoluteHttp(std::string_view url) {
    if (!IsSafe(url)) return false;
    std::string_view rest;
    if (StartsWith(url, "http://"))
        rest = url.substr(7);
    else if (StartsWith(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    // A host must follow the scheme; credentials in the address are not taken.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    return !authority.empty() && authority.find('@') == std::string_view::npos && authority[0] != ':';
}

}  // namespace engine
