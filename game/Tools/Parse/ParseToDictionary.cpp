// Pair-list reading shared by every parse form.
#include "Tools/Parse/ParseToDictionary.h"

#include "engine/core/Log.h"

namespace {

// Length of the UTF-8 white-space character starting at text[at], or 0.
size_t WhiteSpaceLengthAt(std::string_view text, size_t at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    // substr shortens itself at the end of the text, so a character cut off there compares unequal
    // instead of reading past the end.
    auto matches = [&](std::string_view sequence) { return text.substr(at, sequence.size()) == sequence; };
    static const std::string_view wide[] = {"\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80",
                                            "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
                                            "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
                                            "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                            "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    for (auto sequence : wide)
        if (matches(sequence)) return sequence.size();
    return 0;
}

// Length of the white-space character that ends at text[end - 1], or 0.
size_t WhiteSpaceLengthBefore(std::string_view text, size_t end) {
    // Tries one, two, then three bytes back, three being the longest entry in the table. The
    // length must match exactly so that the character ends at end: for a tab followed by "b", two
    // bytes back finds the tab, but its length 1 is not 2, so "b" stays.
    for (size_t length = 1; length <= 3 && length <= end; ++length)
        if (WhiteSpaceLengthAt(text, end - length) == length) return length;
    return 0;
}

}  // namespace

std::string ParseToDictionary::Trim(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t length = WhiteSpaceLengthAt(text, begin);
        if (length == 0) break;
        begin += length;
    }
    size_t end = text.size();
    // Stopping at begin matters for text that is all white space: begin has already reached the
    // end, and the result is empty.
    while (end > begin) {
        size_t length = WhiteSpaceLengthBefore(text, end);
        if (length == 0) break;
        end -= length;
    }
    return std::string(text.substr(begin, end - begin));
}

void ParseToDictionary::WarnBadPair(std::string_view group) {
    engine::Log::Warning("无法解析键值对: " + std::string(group));
}

std::vector<ParseToDictionary::PairText> ParseToDictionary::ReadPairTexts(std::string_view input) {
    std::vector<PairText> pairs;
    if (input.empty()) {
        engine::Log::Warning("输入为空");
        return pairs;
    }

    // Full-width brackets count as ASCII ones; ASCII spaces vanish wherever they stand.
    std::string text;
    // Replacements only ever shorten the text, so the input size is enough room.
    text.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        std::string_view rest = input.substr(i);
        if (rest.substr(0, 3) == "\xEF\xBC\x88") {
            text += '(';
            // Together with the loop's own ++i this steps over all three bytes of the bracket.
            i += 2;
        } else if (rest.substr(0, 3) == "\xEF\xBC\x89") {
            text += ')';
            i += 2;
        } else if (input[i] != ' ') {
            // Spaces inside a name go too: "(a b, 1)" yields the key "ab". Tabs and other white
            // space pass through here, and Trim later removes them from the ends only.
            text += input[i];
        }
    }

    // '(' and ')' are ASCII, so scanning bytes never cuts a multi-byte character.
    std::vector<std::string> groups;
    bool isOpen = false;
    size_t groupStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            isOpen = true;
            // A second '(' before any ')' restarts the group, so "((a,1)" gives "a,1". Text
            // outside brackets, a ')' with nothing open and a '(' that is never closed produce no
            // group.
            groupStart = i + 1;
        } else if (text[i] == ')' && isOpen) {
            groups.push_back(text.substr(groupStart, i - groupStart));
            isOpen = false;
        }
    }

    for (auto& group : groups) {
        size_t comma = group.find(',');
        // Exactly one comma is required: "a" and "a,1,2" are both reported and skipped, while ","
        // passes with an empty key and an empty value.
        if (comma == std::string::npos || group.find(',', comma + 1) != std::string::npos) {
            WarnBadPair(group);
            continue;
        }
        pairs.push_back({Trim(std::string_view(group).substr(0, comma)),
                         Trim(std::string_view(group).substr(comma + 1)), group});
    }
    return pairs;
}

OrderedDictionary<std::string, int> ParseToDictionary::ParseStringInt(std::string_view input) {
    OrderedDictionary<std::string, int> result;
    for (auto& pair : ReadPairTexts(input)) {
        // The whole text must be an integer that fits: "1.5", an empty value or an overflowing
        // number gives no value, and the group is skipped.
        auto value = TryParseNumber<int>(pair.value);
        if (!value) {
            WarnBadPair(pair.group);
            continue;
        }
        result.Set(pair.key, *value);
    }
    return result;
}

OrderedDictionary<int, float> ParseToDictionary::ParseIntFloat(std::string_view input) {
    OrderedDictionary<int, float> result;
    for (auto& pair : ReadPairTexts(input)) {
        // The value is tested before the key, which decides the outcome when both are bad: "(x,y)"
        // is only warned about and skipped, while "(x,1.5)" throws.
        auto value = TryParseNumber<float>(pair.value);
        if (!value) {
            WarnBadPair(pair.group);
            continue;
        }
        auto key = TryParseNumber<int>(pair.key);
        // The exception also discards the pairs already read, since result is local.
        if (!key) throw ParseError("无法转换为整数: " + pair.key);
        result.Set(*key, *value);
    }
    return result;
}
