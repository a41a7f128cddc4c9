// Reading a facility step: its facility is a member-name cell, its materials a pair list.
#include "DataConfig/FacilityConfig.h"

#include "DataConfig/ConfigReadReport.h"
#include "Manager/FacilityData.h"
#include "Tools/Parse/ParseToDictionary.h"

void FacilityConfig::Init() {
    materialsDict = ParseToDictionary::Parse<int32_t, int32_t>(materials);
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
    config.index = j.value("index", defaults.index);
    config.targetLevel = j.value("targetLevel", defaults.targetLevel);
    config.unlockPlayerLevel = j.value("unlockPlayerLevel", defaults.unlockPlayerLevel);
    config.materials = j.value("materials", defaults.materials);
    config.materialsDict.Clear();
    config.silverCoin = j.value("silverCoin", defaults.silverCoin);
}
