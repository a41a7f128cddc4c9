// Strict reading of table cells: an integer column takes only whole numbers that fit it, an enum
// column given a number takes only a member's number, and a size column only values above 0.
// Each refusal throws ConfigCellError naming the cell; member names still go through the enum's
// own (tolerant) reading.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "DataConfig/ConfigCellError.h"
#include "Tools/Util/EnumExtensions.h"

class ConfigCellReader {
  public:
    // A missing cell gives the fallback (the record's default).
    template <typename T>
    static void Read(const nlohmann::json& row, const char* cellName, T& field, const T& fallback) {
        auto cell = row.find(cellName);
        field = cell == row.end() ? fallback : ReadCell<T>(*cell, cellName);
    }

    template <typename T>
    static T ReadCell(const nlohmann::json& cell, std::string_view cellName) {
        if constexpr (std::is_enum_v<T>) {
            if (!cell.is_number()) return cell.get<T>();
            auto value = static_cast<T>(ReadWholeNumber(cell, cellName, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
            if (!EnumExtensions::IsDefined(value))
                throw ConfigCellError(std::string(cellName), "枚举值 " + cell.dump() + " 不是任何成员");
            return value;
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            static_assert(sizeof(T) <= sizeof(int32_t), "table integer columns are at most 32 bits");
            if (!cell.is_number()) return cell.get<T>();
            return static_cast<T>(ReadWholeNumber(cell, cellName, std::numeric_limits<T>::min(),
                                                  static_cast<int64_t>(std::numeric_limits<T>::max())));
        } else {
            return cell.get<T>();
        }
    }

    // A number cell as a whole number within [min, max] (a 32-bit range); 3.0 counts as whole,
    // 3.5 does not.
    static int64_t ReadWholeNumber(const nlohmann::json& cell, std::string_view cellName, int64_t min,
                                   int64_t max);

    // Widths and heights of grids and items: a size of 0 or less is no size.
    static void RequirePositive(std::string_view cellName, int32_t value);

    // How a load error names a row: the table and the row counted from 1.
    static std::string RowName(std::string_view tableName, size_t rowIndex);
};

#define RAID_CONFIG_CELL_FROM(field) \
    ConfigCellReader::Read(raidConfigRow, #field, raidConfigRecord.field, raidConfigDefaults.field);
#define RAID_CONFIG_CELL_TO(field) raidConfigRow[#field] = raidConfigRecord.field;

// Defines ReadConfigCells (every listed cell read strictly, missing cells keep the defaults) and
// to_json for a table record; a record with checks across its cells writes its own from_json.
#define RAID_CONFIG_CELLS(Type, ...)                                                           \
    inline void ReadConfigCells(const nlohmann::json& raidConfigRow, Type& raidConfigRecord) { \
        const Type raidConfigDefaults{};                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RAID_CONFIG_CELL_FROM, __VA_ARGS__))          \
    }                                                                                          \
    inline void to_json(nlohmann::json& raidConfigRow, const Type& raidConfigRecord) {         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RAID_CONFIG_CELL_TO, __VA_ARGS__))            \
    }

// RAID_CONFIG_CELLS and the from_json that reads only the cells.
#define RAID_CONFIG_RECORD(Type, ...)                                                    \
    RAID_CONFIG_CELLS(Type, __VA_ARGS__)                                                 \
    inline void from_json(const nlohmann::json& raidConfigRow, Type& raidConfigRecord) { \
        ReadConfigCells(raidConfigRow, raidConfigRecord);                                \
    }
