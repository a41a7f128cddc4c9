/*
 * Holds the checks that keep RapidJSON's reading in step with nlohmann's. JsonScan::Read runs the
 * UTF-8 check over the raw text before parsing; an event handler then passes number text and
 * decoded strings to the other checks. None of them keeps state, and a refusal only means that
 * this reader gives up on the text.
 */
#include "engine/io/JsonScan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine {

// Surrogates U+D800 to U+DFFF encode as ED A0 80 to ED BF BF, while U+D7FF just below is ED 9F BF,
// so the byte after ED decides.
bool JsonScan::HasSurrogate(const char* text, size_t length) {
    const char* end = text + length;
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\xED', end - p))) != nullptr;
         ++p)
        if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0) return true;
    return false;
}

// May say yes needlessly, as for an escaped backslash followed by a plain u; that only costs the
// scan of each string.
bool JsonScan::MayDecodeSurrogate(std::string_view text) {
    return text.find("\\u") != std::string_view::npos;
}

// Checked over the whole text: outside strings any byte above 0x7F is a syntax error anyway.
bool JsonScan::IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight plain ASCII bytes at a time.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // Tests the top bit of all eight bytes at once, so byte order does not matter.
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        // These bounds apply to the second byte only; later bytes use the full 80 to BF range.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // E0 followed by less than A0 would be an overlong form of something below U+0800.
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            // F4 8F BF BF is U+10FFFF, the last code point.
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end is refused before its bytes are read: E2 82 leaves 2 bytes
        // where `more` is 2 and 3 are needed.
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

// Expects non-empty text already held to JSON's number grammar. 18446744073709551615 stays
// unsigned; one more overflows and falls through to the double.
bool JsonScan::ReadNumber(const char* text, size_t length, Number& number) {
    const char* end = text + length;
    bool isInteger = std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
    if (isInteger) {
        if (*text == '-') {
            auto [ptr, ec] = std::from_chars(text, end, number.integer);
            if (ec == std::errc() && ptr == end) {
                number.kind = Number::Kind::integer;
                return true;
            }
        } else {
            auto [ptr, ec] = std::from_chars(text, end, number.unsignedInteger);
            if (ec == std::errc() && ptr == end) {
                number.kind = Number::Kind::unsignedInteger;
                return true;
            }
        }
    }
    // An integer too wide for 64 bits is a double to nlohmann; overflow is an error to it,
    // underflow is not: both are left to it.
    auto [ptr, ec] = std::from_chars(text, end, number.floating);
    if (ec != std::errc() || ptr != end || !std::isfinite(number.floating)) return false;
    number.kind = Number::Kind::floating;
    return true;
}

}  // namespace engine
