// Splitting list cells and reading their integer entries.
#include "DataConfig/ListCell.h"

#include <charconv>

// Cuts a list cell at its bars, and reads single entries as integers for the tolerant and strict
// lists. The entries are views into the caller's text, which has to outlive them. "1||" gives "1"
// and two empty entries.
std::vector<std::string_view> ListCell::Split(std::string_view text) {
    std::vector<std::string_view> entries;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            entries.push_back(text.substr(start));
            return entries;
        }
        entries.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

std::optional<int32_t> ListCell::ParseInt32(std::string_view entry) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!entry.empty() && isBlank(entry.front())) entry.remove_prefix(1);
    while (!entry.empty() && isBlank(entry.back())) entry.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus sign.
    if (!entry.empty() && entry.front() == '+') entry.remove_prefix(1);
    if (entry.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // The error covers values outside int32, such as 2147483648; the end check refuses leftovers,
    // as in "12a".
    if (error != std::errc() || end != entry.data() + entry.size()) return std::nullopt;
    return value;
}
