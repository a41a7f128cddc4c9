// Reading a facility step: its facility is a member-name cell, its materials a pair list.
#include "DataConfig/FacilityConfig.h"

#include "DataConfig/ConfigCellError.h"
#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "DataConfig/FacilityType.h"
#include "Tools/Parse/ParseToDictionary.h"

void FacilityConfig::Init() {
    try {
        materialsDict = ParseToDictionary::Parse<int32_t, int32_t>(materials);
    } catch (const ParseError& error) {
        throw ConfigCellError("materials", error.what());
    }
}

FacilityType FacilityConfig::ParseFacilityType(const nlohmann::json& row) {
    auto cell = row.find("facilityType");
    if (cell == row.end() || !cell->is_string()) {
        std::string text = cell == row.end() ? std::string() : cell->dump();
        ConfigReadReport::Report("facilityType", text,
                                 "[FacilityConfig] 缺少设施名称或不是文本，按 none 读取");
        return FacilityType::none;
    }
    const auto& text = cell->get_ref<const std::string&>();
    if (auto parsed = EnumExtensions::TryParse<FacilityType>(text, false)) return *parsed;
    ConfigReadReport::ReportBadMember("[FacilityConfig] FacilityType", text, "facilityType");
    return FacilityType::none;
}

void from_json(const nlohmann::json& j, FacilityConfig& config) {
    FacilityConfig defaults;
    config.facilityType = FacilityConfig::ParseFacilityType(j);
    ConfigCellReader::Read(j, "index", config.index, defaults.index);
    ConfigCellReader::Read(j, "targetLevel", config.targetLevel, defaults.targetLevel);
    ConfigCellReader::Read(j, "unlockPlayerLevel", config.unlockPlayerLevel, defaults.unlockPlayerLevel);
    ConfigCellReader::Read(j, "materials", config.materials, defaults.materials);
    config.materialsDict.Clear();
    ConfigCellReader::Read(j, "silverCoin", config.silverCoin, defaults.silverCoin);
}
