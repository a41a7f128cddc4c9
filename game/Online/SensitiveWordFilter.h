// Masks listed words in a name: a trie over lower-cased UTF-16 units, matched left to right, the
// longest listed word at each place, one "*" for every UTF-16 unit it covers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SensitiveWordFilter {
  public:
    // The list text, one word a line: carriage returns and line feeds end words, blank lines add
    // nothing, every other character (spaces included) is part of the word, and a leading byte-order
    // mark is dropped. Replaces what was built before; returns the number of distinct words.
    size_t Build(std::string_view listText);
    bool IsEmpty() const { return wordCount == 0; }
    size_t WordCount() const { return wordCount; }
    // The text with every match replaced; the same bytes when nothing matches.
    std::string Mask(std::string_view text) const;

  private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t Child(uint32_t node, char16_t unit) const;
    bool InsertWord(std::string_view utf8);

    // Edge (parent << 16 | unit) -> child; node 0 is the root.
    std::unordered_map<uint64_t, uint32_t> edges;
    std::vector<bool> isWordEnd;
    size_t wordCount = 0;
};
