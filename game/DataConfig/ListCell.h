// Table cells that hold integers separated by "|": splitting and reading one entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class ListCell {
  public:
    // Every entry between bars, empty entries included ("" gives one empty entry).
    static std::vector<std::string_view> Split(std::string_view text);
    // A decimal int32 with an optional sign and surrounding blanks; none when it is not one.
    static std::optional<int32_t> ParseInt32(std::string_view entry);
};
