// Collects the enum cells of a table that name no member while the table is read, so the
// loader can report them by table, row and cell; plus the JSON mapping of table enums.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/Util/EnumExtensions.h"

class ConfigReadReport {
  public:
    // A cell text that names no member of an enum; the row keeps the member of value 0.
    struct BadMember {
        std::string enumName;
        std::string text;
    };

    // Starts collecting (the loader calls this around one row).
    static void Begin();
    static std::vector<BadMember> End();
    // Without an active collection the problem is logged at once.
    static void ReportBadMember(std::string_view enumName, std::string_view text);
};

// Reads a table enum from its number or its member name (exact first, then ignoring ASCII
// case); writes the number, which is also how the save files store enums.
#define RAID_CONFIG_ENUM_JSON(E)                                   \
    inline void from_json(const nlohmann::json& j, E& value) {     \
        if (j.is_number_integer()) {                               \
            value = static_cast<E>(j.get<int>());                  \
        } else if (j.is_string()) {                                \
            const auto& text = j.get_ref<const std::string&>();    \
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
    inline void to_json(nlohmann::json& j, const E& value) {       \
        j = static_cast<int>(value);                               \
    }
