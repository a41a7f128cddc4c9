// The first reading shared by the fast JSON readers: the text is checked as nlohmann checks it
// (UTF-8, no lone surrogate, no NUL before the end, one value) and RapidJSON runs over a padded
// copy, decoding strings in place and handing numbers over as text.
#pragma once

// Baseline x86-64 has SSE2: the reader then skips white space and plain string runs 16 bytes at a time.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class JsonScan {
  public:
    // A number as nlohmann reads it: signed when it has a minus, unsigned otherwise, a double when
    // it has a fraction or an exponent.
    struct Number {
        enum class Kind { integer, unsignedInteger, floating } kind = Kind::integer;
        int64_t integer = 0;
        uint64_t unsignedInteger = 0;
        double floating = 0.0;
    };

    // UTF-8 as nlohmann accepts it (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF).
    static bool IsUtf8(std::string_view text);
    // Decoded UTF-8 holding a UTF-16 surrogate: RapidJSON lets a lone escaped low surrogate through.
    static bool HasSurrogate(const char* text, size_t length);
    // Whether any string of the text can decode to a surrogate: only a \u escape can, as IsUtf8
    // refuses the raw bytes.
    static bool MayDecodeSurrogate(std::string_view text);
    // False for what only strtod reads the same way (out of range, not finite).
    static bool ReadNumber(const char* text, size_t length, Number& number);

    // Runs the handler's events over the text, `buffer` holding the decoded strings afterwards.
    // False when the text is bad, the handler stopped, or a NUL ends the text early.
    template <class Handler>
    static bool Read(std::string_view text, std::vector<char>& buffer, Handler& handler) {
        constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                                   rapidjson::kParseNumbersAsStringsFlag;
        if (!IsUtf8(text)) return false;
        // The 16-byte scans may read up to 15 bytes past the end: they read zeros of our own.
        buffer.clear();
        buffer.reserve(text.size() + 16);
        buffer.assign(text.begin(), text.end());
        buffer.insert(buffer.end(), 16, '\0');
        rapidjson::InsituStringStream stream(buffer.data());
        rapidjson::Reader reader;
        if (reader.Parse<flags>(stream, handler).IsError()) return false;
        // The reader takes a NUL byte for the end of the text; nlohmann reads on and refuses it.
        return stream.Tell() == text.size();
    }
};

}  // namespace engine
