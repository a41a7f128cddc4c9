// Reading a facility step: its facility is a member-name cell, its materials a pair list.
#include "DataConfig/FacilityConfig.h"

#include "DataConfig/ConfigCellError.h"
#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "DataConfig/FacilityType.h"
#include "Tools/Parse/ParseToDictionary.h"
#include "engine/io/JsonOrderedObject.h"

// Reads a facility step in two stages: ReadConfigRow fills the plain cells from either tree and
// empties materialsDict, then Init parses the materials text into it. Init therefore has to follow
// every read of a row. A bad facility name is reported and the row stays, while a materials text
// that cannot be parsed refuses the row.
void FacilityConfig::Init() {
    try {
        materialsDict = ParseToDictionary::Parse<int32_t, int32_t>(materials);
    } catch (const ParseError& error) {
        // The rethrow adds the cell's name, which the loader puts into its message.
        throw ConfigCellError("materials", error.what());
    }
}

template <typename Row>
FacilityType FacilityConfig::ParseFacilityType(const Row& row) {
    auto cell = ConfigCellReader::FindCell(row, "facilityType");
    if (!cell || !cell->is_string()) {
        // A number is no name here, unlike in the other table enums: a cell holding 3 is reported
        // with the text "3" and read as none.
        std::string text = cell ? cell->dump() : std::string();
        ConfigReadReport::Report("facilityType", text,
                                 "[FacilityConfig] 缺少设施名称或不是文本，按 none 读取");
        return FacilityType::none;
    }
    std::string_view text = ConfigCellReader::Text(*cell);
    if (auto parsed = EnumExtensions::TryParse<FacilityType>(text, false)) return *parsed;
    // The cell name is passed along, so the loader need not search the row for the text.
    ConfigReadReport::ReportBadMember("[FacilityConfig] FacilityType", text, "facilityType");
    return FacilityType::none;
}

template <typename Row>
void ReadConfigRow(const Row& j, FacilityConfig& config) {
    FacilityConfig defaults;
    config.facilityType = FacilityConfig::ParseFacilityType(j);
    ConfigCellReader::Read(j, "index", config.index, defaults.index);
    ConfigCellReader::Read(j, "targetLevel", config.targetLevel, defaults.targetLevel);
    ConfigCellReader::Read(j, "unlockPlayerLevel", config.unlockPlayerLevel, defaults.unlockPlayerLevel);
    ConfigCellReader::Read(j, "materials", config.materials, defaults.materials);
    // A reused record would otherwise keep the dictionary of its former materials text until Init
    // runs.
    config.materialsDict.Clear();
    ConfigCellReader::Read(j, "silverCoin", config.silverCoin, defaults.silverCoin);
}

void from_json(const nlohmann::json& j, FacilityConfig& config) {
    ReadConfigRow(j, config);
}

// The templates are defined in this source file, so each row type needs its instantiation here; a
// caller with another row type would not link.
template FacilityType FacilityConfig::ParseFacilityType(const nlohmann::json&);
template FacilityType FacilityConfig::ParseFacilityType(const engine::JsonOrderedObject&);
template void ReadConfigRow(const nlohmann::json&, FacilityConfig&);
template void ReadConfigRow(const engine::JsonOrderedObject&, FacilityConfig&);
