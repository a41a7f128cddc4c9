// UTF-8 helpers for texts and input fields: code points are counted and cut whole, never split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
  public:
    // Decodes the code point at offset and moves offset past it; an invalid byte gives U+FFFD and
    // advances one byte so a scan always ends.
    static char32_t Next(std::string_view text, size_t& offset);
    static void Append(std::string& out, char32_t codePoint);
    static size_t CodePointCount(std::string_view text);
    // The first maxCodePoints code points.
    static std::string_view Truncate(std::string_view text, size_t maxCodePoints);
    // Removes the last code point (all of its bytes).
    static void PopBack(std::string& text);
    // Invalid sequences replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    static bool IsValid(std::string_view text);
    // Ideographs, kana and CJK punctuation: a line may break before or after any of them.
    static bool IsWideBreakable(char32_t codePoint);
    // Closing punctuation (，。、；：？！）」… and their ASCII kin): a line never starts with one.
    static bool IsClosingPunctuation(char32_t codePoint);
};

}  // namespace engine
