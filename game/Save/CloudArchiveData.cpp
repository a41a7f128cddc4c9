// Every player record but the raid settings and the snapshot pool, as one bundle for the cloud save.
#include "Save/CloudArchiveData.h"

namespace {

template <typename T>
void WriteRecord(nlohmann::json& j, const char* key, const std::shared_ptr<T>& record) {
    if (record)
        j[key] = *record;
    else
        j[key] = nullptr;
}

// The archive carries no cell maps: the grids are rebuilt from their items after a download.
void WriteGrid(nlohmann::json& j, const char* key, const std::shared_ptr<ItemGridEntity>& grid) {
    WriteRecord(j, key, grid);
    if (grid) j[key].erase("cellMap");
}

template <typename T>
void ReadRecord(const nlohmann::json& j, const char* key, std::shared_ptr<T>& record) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return;
    auto value = std::make_shared<T>();
    found->get_to(*value);
    record = std::move(value);
}

}  // namespace

void to_json(nlohmann::json& j, const CloudArchiveData& data) {
    j = nlohmann::json::object();
    WriteRecord(j, "basicInformation", data.basicInformation);
    WriteRecord(j, "rankedTierData", data.rankedTierData);
    WriteRecord(j, "facilityData", data.facilityData);
    WriteRecord(j, "collectionDataList", data.collectionDataList);
    WriteRecord(j, "mainPlayerEquipmentData", data.mainPlayerEquipmentData);
    WriteGrid(j, "warehouseItemGridEntity", data.warehouseItemGridEntity);
    WriteGrid(j, "backpackItemGridEntity", data.backpackItemGridEntity);
    WriteGrid(j, "safeBoxItemGridEntity", data.safeBoxItemGridEntity);
    WriteGrid(j, "weaponItemGridEntity", data.weaponItemGridEntity);
    WriteGrid(j, "bulletCarrierItemGridEntity", data.bulletCarrierItemGridEntity);
    WriteRecord(j, "taskDataList", data.taskDataList);
    WriteRecord(j, "mailDataList", data.mailDataList);
}

void from_json(const nlohmann::json& j, CloudArchiveData& data) {
    ReadRecord(j, "basicInformation", data.basicInformation);
    ReadRecord(j, "rankedTierData", data.rankedTierData);
    ReadRecord(j, "facilityData", data.facilityData);
    ReadRecord(j, "collectionDataList", data.collectionDataList);
    ReadRecord(j, "mainPlayerEquipmentData", data.mainPlayerEquipmentData);
    ReadRecord(j, "warehouseItemGridEntity", data.warehouseItemGridEntity);
    ReadRecord(j, "backpackItemGridEntity", data.backpackItemGridEntity);
    ReadRecord(j, "safeBoxItemGridEntity", data.safeBoxItemGridEntity);
    ReadRecord(j, "weaponItemGridEntity", data.weaponItemGridEntity);
    ReadRecord(j, "bulletCarrierItemGridEntity", data.bulletCarrierItemGridEntity);
    ReadRecord(j, "taskDataList", data.taskDataList);
    ReadRecord(j, "mailDataList", data.mailDataList);
}
