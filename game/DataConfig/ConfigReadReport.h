// Collects the cell problems a table row survives (an enum cell naming no member, a tolerant list
// cut short) while the row is read, so the loader can report them by table, row and cell; plus
// the JSON mapping of table enums.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/ConfigCellReader.h"
#include "Tools/Util/EnumExtensions.h"

class ConfigReadReport {
  public:
    struct Problem {
        std::string cellName;  // empty: the loader finds the cell by its text
        std::string text;      // the cell's text
        std::string message;
    };

    // Starts collecting (the loader calls this around one row).
    static void Begin();
    static std::vector<Problem> End();
    // Without an active collection the problem is logged at once.
    static void Report(std::string_view cellName, std::string_view text, std::string_view message);
    // A cell text that names no member of an enum; the row keeps the member of value 0.
    static void ReportBadMember(std::string_view enumName, std::string_view text,
                                std::string_view cellName = {});
};

// Reads a table enum from its number or its member name (exact first, then ignoring ASCII
// case), from either tree; writes the number, which is also how the save files store enums.
#define RAID_CONFIG_ENUM_JSON(E)                                   \
    template <typename Cell>                                       \
    inline void ReadConfigMember(const Cell& j, E& value) {        \
        if (j.is_number_integer()) {                               \
            value = static_cast<E>(j.template get<int>());         \
        } else if (j.is_string()) {                                \
            std::string_view text = ConfigCellReader::Text(j);     \
            if (auto parsed = EnumExtensions::TryParse<E>(text)) { \
                value = *parsed;                                   \
            } else {                                               \
                value = static_cast<E>(0);                         \
                ConfigReadReport::ReportBadMember(#E, text);       \
            }                                                      \
        } else {                                                   \
            value = static_cast<E>(0);                             \
            ConfigReadReport::ReportBadMember(#E, j.dump());       \
        }                                                          \
    }                                                              \
    inline void from_json(const nlohmann::json& j, E& value) {     \
        ReadConfigMember(j, value);                                \
    }                                                              \
    inline void to_json(nlohmann::json& j, const E& value) {       \
        j = static_cast<int>(value);                               \
    }
