// UTF-8 decoding that rejects overlong forms, surrogates and truncated sequences.
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Turns bytes into code points and back without stopping at bad input. Decode does the reading:
// Next wraps it and drops the validity flag, counting, cutting and sanitizing step through a text
// with Next, and IsValid calls Decode directly to see the flag. Each call moves the offset forward
// by at least one byte, which is what ends the scanning loops. The offset must lie inside the
// text, because Decode reads the byte there before any bounds check.
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// Strict decoding. A broken sequence gives one U+FFFD for its valid lead part (a truncated
// character is one replacement, not one per byte).
static char32_t Decode(std::string_view text, size_t& offset, bool& isValid) {
    isValid = true;
    auto c0 = static_cast<unsigned char>(text[offset]);
    if (c0 < 0x80) {
        ++offset;
        return c0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((c0 & 0xE0) == 0xC0) {
        length = 2;
        cp = c0 & 0x1F;
        minimum = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        length = 3;
        cp = c0 & 0x0F;
        minimum = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        length = 4;
        cp = c0 & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a character, so
        // just that byte is skipped.
        ++offset;
        isValid = false;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        if (offset + i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[offset + i]))) {
            // The byte that broke the sequence is not consumed, since it may start the next
            // character: E2 82 41 gives U+FFFD and then 'A'.
            offset += i;
            isValid = false;
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80, so both bytes
    // together give one replacement.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        offset += length;
        isValid = false;
        return kReplacement;
    }
    offset += length;
    return cp;
}

char32_t Utf8::Next(std::string_view text, size_t& offset) {
    bool isValid = true;
    return Decode(text, offset, isValid);
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values past 0x10FFFF have no UTF-8 form; the replacement takes the three-byte
    // branch below.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) Next(text, i);
    return count;
}

std::string_view Utf8::Truncate(std::string_view text, size_t maxCodePoints) {
    size_t i = 0;
    for (size_t n = 0; n < maxCodePoints && i < text.size(); ++n) Next(text, i);
    return text.substr(0, i);
}

void Utf8::PopBack(std::string& text) {
    if (text.empty()) return;
    size_t i = 0;
    size_t last = 0;
    // Scanning from the front splits broken sequences exactly as Next does; last ends up at the
    // start of the final one.
    while (i < text.size()) {
        last = i;
        Next(text, i);
    }
    text.erase(last);
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    // Only a starting size: a single invalid byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) Append(out, Next(text, i));
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    bool isValid = true;
    // Decode sets the flag afresh on each call, so the loop must stop at the first false or a
    // later good character would hide it.
    for (size_t i = 0; i < text.size() && isValid;) Decode(text, i, isValid);
    return isValid;
}

bool Utf8::IsWideBreakable(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool Utf8::IsClosingPunctuation(char32_t cp) {
    static constexpr std::u32string_view closers =
        U",.;:?!)]}’”‥…、。〉》」』】〕〗〙〛〞・﹐﹑﹒﹔﹕﹖﹗！），．：；？］｝｠｡｣､";
    return closers.find(cp) != std::u32string_view::npos;
}

}  // namespace engine
