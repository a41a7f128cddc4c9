// Case is folded per code point with a one-to-one mapping that keeps the UTF-16 length, so the stars
// of a match count the original's units. Unmatched text is copied byte for byte.
#include "Online/SensitiveWordFilter.h"

#include "engine/core/CaseFold.h"
#include "engine/ui/Utf8.h"

namespace {

// The UTF-16 units of one code point; returns how many (1 or 2).
uint8_t ToUnits(char32_t c, char16_t (&units)[2]) {
    if (c < 0x10000) {
        units[0] = static_cast<char16_t>(c);
        return 1;
    }
    c -= 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (c >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    return 2;
}

}  // namespace

uint32_t SensitiveWordFilter::Child(uint32_t node, char16_t unit) const {
    auto it = edges.find((static_cast<uint64_t>(node) << 16) | unit);
    return it == edges.end() ? kNone : it->second;
}

bool SensitiveWordFilter::InsertWord(std::string_view utf8) {
    uint32_t node = 0;
    for (size_t at = 0; at < utf8.size();) {
        char16_t units[2];
        uint8_t count = ToUnits(engine::CaseFold::Lower(engine::Utf8::Next(utf8, at)), units);
        for (uint8_t u = 0; u < count; ++u) {
            auto [it, isNew] = edges.try_emplace((static_cast<uint64_t>(node) << 16) | units[u],
                                                 static_cast<uint32_t>(isWordEnd.size()));
            if (isNew) isWordEnd.push_back(false);
            node = it->second;
        }
    }
    if (isWordEnd[node]) return false;
    isWordEnd[node] = true;
    return true;
}

size_t SensitiveWordFilter::Build(std::string_view listText) {
    edges.clear();
    isWordEnd.assign(1, false);
    wordCount = 0;
    if (listText.starts_with("\xEF\xBB\xBF")) listText.remove_prefix(3);
    edges.reserve(listText.size() / 2);
    size_t start = 0;
    while (start < listText.size()) {
        size_t end = listText.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = listText.size();
        if (end > start && InsertWord(listText.substr(start, end - start))) ++wordCount;
        start = end + 1;
    }
    return wordCount;
}

std::string SensitiveWordFilter::Mask(std::string_view text) const {
    if (text.empty() || wordCount == 0) return std::string(text);
    // Per code point: where it starts in the text and its folded UTF-16 units.
    struct Point {
        size_t byte;
        char16_t units[2];
        uint8_t unitCount;
    };
    std::vector<Point> points;
    points.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        Point p{at, {0, 0}, 0};
        p.unitCount = ToUnits(engine::CaseFold::Lower(engine::Utf8::Next(text, at)), p.units);
        points.push_back(p);
    }
    auto byteEnd = [&](size_t index) {
        return index + 1 < points.size() ? points[index + 1].byte : text.size();
    };

    std::string out;
    bool isMasked = false;
    size_t copiedUpTo = 0;  // bytes of the text already in out
    for (size_t i = 0; i < points.size();) {
        // The longest word starting here: walk the trie as far as the text allows.
        uint32_t node = 0;
        size_t matchEnd = i, matchUnits = 0, units = 0;
        for (size_t j = i; j < points.size() && node != kNone; ++j) {
            for (uint8_t u = 0; u < points[j].unitCount && node != kNone; ++u)
                node = Child(node, points[j].units[u]);
            if (node == kNone) break;
            units += points[j].unitCount;
            if (isWordEnd[node]) {
                matchEnd = j + 1;
                matchUnits = units;
            }
        }
        if (matchEnd == i) {
            ++i;
            continue;
        }
        if (!isMasked) out.reserve(text.size() + matchUnits);
        isMasked = true;
        out.append(text.substr(copiedUpTo, points[i].byte - copiedUpTo));
        out.append(matchUnits, '*');
        copiedUpTo = byteEnd(matchEnd - 1);
        i = matchEnd;
    }
    if (!isMasked) return std::string(text);
    out.append(text.substr(copiedUpTo));
    return out;
}
