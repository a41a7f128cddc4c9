// The whole-number and size checks of table cells.
#include "DataConfig/ConfigCellReader.h"

#include <cmath>

#include "engine/io/JsonNode.h"

// Converts a number cell to a whole number within the caller's range, or throws an error naming
// the cell. Unsigned, signed and floating cells take separate paths so that each is compared
// before any narrowing cast. The remaining helpers check grid sizes and build the row label for
// load errors.
template <typename Cell>
int64_t ConfigCellReader::ReadWholeNumber(const Cell& cell, std::string_view cellName, int64_t min,
                                          int64_t max) {
    auto outOfRange = [&] {
        return ConfigCellError(std::string(cellName), "数值 " + cell.dump() + " 超出该列的范围");
    };
    // Tested first because nlohmann also reports unsigned values as integers, and a huge one read
    // as int64_t would wrap.
    if (cell.is_number_unsigned()) {
        auto value = cell.template get<uint64_t>();
        // The lower bound needs no test while min is 0 or less, as in ReadCell's calls.
        if (value > static_cast<uint64_t>(max)) throw outOfRange();
        return static_cast<int64_t>(value);
    }
    if (cell.is_number_integer()) {
        auto value = cell.template get<int64_t>();
        if (value < min || value > max) throw outOfRange();
        return value;
    }
    const double value = cell.template get<double>();
    if (!std::isfinite(value) || value != std::floor(value))
        throw ConfigCellError(std::string(cellName), "整数列不能填小数: " + cell.dump());
    // Compared as doubles before the cast, so no value can overflow it.
    if (value < static_cast<double>(min) || value > static_cast<double>(max)) throw outOfRange();
    return static_cast<int64_t>(value);
}

// The template's body is visible only here, so each cell type used elsewhere needs its own
// instantiation.
template int64_t ConfigCellReader::ReadWholeNumber(const nlohmann::json&, std::string_view, int64_t, int64_t);
template int64_t ConfigCellReader::ReadWholeNumber(const engine::JsonNode&, std::string_view, int64_t,
                                                   int64_t);

void ConfigCellReader::RequirePositive(std::string_view cellName, int32_t value) {
    if (value <= 0)
        throw ConfigCellError(std::string(cellName),
                              "尺寸必须大于 0，实为 " + std::to_string(value) + "（缺少该列时为 0）");
}

std::string ConfigCellReader::RowName(std::string_view tableName, size_t rowIndex) {
    return "配置表 " + std::string(tableName) + " 第" + std::to_string(rowIndex + 1) + "行";
}
