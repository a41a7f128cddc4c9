// Strict reading of table cells: an integer column takes only whole numbers that fit it, an enum
// column given a number takes only a member's number, and a size column only values above 0.
// Each refusal throws ConfigCellError naming the cell; member names still go through the enum's
// own (tolerant) reading. Written once for both trees a table is read from: nlohmann's and the
// flat tree's engine::JsonOrderedObject of the start-up load.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "DataConfig/ConfigCellError.h"
#include "Tools/Util/EnumExtensions.h"

class ConfigCellReader {
  public:
    // The cell of that name, or none when it is missing or null (a null cell counts as missing).
    template <typename Row>
    static auto FindCell(const Row& row, std::string_view cellName) {
        if constexpr (std::is_same_v<Row, nlohmann::json>) {
            auto cell = row.find(cellName);
            return cell == row.end() || cell->is_null() ? nullptr : &*cell;
        } else {
            auto cell = row.find(cellName);
            return cell == row.end() || cell->is_null() ? std::nullopt : std::optional(*cell);
        }
    }

    // A missing cell gives the fallback (the record's default).
    template <typename Row, typename T>
    static void Read(const Row& row, std::string_view cellName, T& field, const T& fallback) {
        auto cell = FindCell(row, cellName);
        field = cell ? ReadCell<T>(*cell, cellName) : fallback;
    }

    template <typename T, typename Cell>
    static T ReadCell(const Cell& cell, std::string_view cellName) {
        if constexpr (std::is_enum_v<T>) {
            if (!cell.is_number()) {
                T value{};
                // Table enums read their member names through the same rule as nlohmann's from_json.
                if constexpr (requires { ReadConfigMember(cell, value); })
                    ReadConfigMember(cell, value);
                else
                    value = cell.template get<T>();
                return value;
            }
            auto value = static_cast<T>(ReadWholeNumber(cell, cellName, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
            if (!EnumExtensions::IsDefined(value))
                throw ConfigCellError(std::string(cellName), "枚举值 " + cell.dump() + " 不是任何成员");
            return value;
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            static_assert(sizeof(T) <= sizeof(int32_t), "table integer columns are at most 32 bits");
            if (!cell.is_number()) return cell.template get<T>();
            return static_cast<T>(ReadWholeNumber(cell, cellName, std::numeric_limits<T>::min(),
                                                  static_cast<int64_t>(std::numeric_limits<T>::max())));
        } else {
            return cell.template get<T>();
        }
    }

    // A number cell as a whole number within [min, max] (a 32-bit range); 3.0 counts as whole,
    // 3.5 does not. Made for nlohmann::json and engine::JsonNode.
    template <typename Cell>
    static int64_t ReadWholeNumber(const Cell& cell, std::string_view cellName, int64_t min, int64_t max);

    // A string cell's text, read in place; throws as nlohmann does unless the cell is a string.
    template <typename Cell>
    static std::string_view Text(const Cell& cell) {
        if constexpr (std::is_same_v<Cell, nlohmann::json>)
            return cell.template get_ref<const std::string&>();
        else
            return cell.string_view();
    }

    // Widths and heights of grids and items: a size of 0 or less is no size.
    static void RequirePositive(std::string_view cellName, int32_t value);

    // How a load error names a row: the table and the row counted from 1.
    static std::string RowName(std::string_view tableName, size_t rowIndex);
};

#define RAID_CONFIG_CELL_FROM(field) \
    ConfigCellReader::Read(raidConfigRow, #field, raidConfigRecord.field, raidConfigDefaults.field);
#define RAID_CONFIG_CELL_TO(field) raidConfigRow[#field] = raidConfigRecord.field;

// Defines ReadConfigCells (every listed cell read strictly, missing cells keep the defaults; for
// either tree) and to_json for a table record; a record with checks across its cells writes its
// own ReadConfigRow and declares its from_json with RAID_CONFIG_FROM_JSON.
#define RAID_CONFIG_CELLS(Type, ...)                                                   \
    template <typename Row>                                                            \
    inline void ReadConfigCells(const Row& raidConfigRow, Type& raidConfigRecord) {    \
        const Type raidConfigDefaults{};                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RAID_CONFIG_CELL_FROM, __VA_ARGS__))  \
    }                                                                                  \
    inline void to_json(nlohmann::json& raidConfigRow, const Type& raidConfigRecord) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RAID_CONFIG_CELL_TO, __VA_ARGS__))    \
    }

// nlohmann's from_json of a record, reading through its ReadConfigRow.
#define RAID_CONFIG_FROM_JSON(Type)                                                      \
    inline void from_json(const nlohmann::json& raidConfigRow, Type& raidConfigRecord) { \
        ReadConfigRow(raidConfigRow, raidConfigRecord);                                  \
    }

// RAID_CONFIG_CELLS, a ReadConfigRow that reads only the cells, and its from_json.
#define RAID_CONFIG_RECORD(Type, ...)                                             \
    RAID_CONFIG_CELLS(Type, __VA_ARGS__)                                          \
    template <typename Row>                                                       \
    inline void ReadConfigRow(const Row& raidConfigRow, Type& raidConfigRecord) { \
        ReadConfigCells(raidConfigRow, raidConfigRecord);                         \
    }                                                                             \
    RAID_CONFIG_FROM_JSON(Type)
