// Every player record but the raid settings and the snapshot pool, as one bundle for the cloud save.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Grid/ItemGridEntity.h"
#include "Save/BasicInformation.h"
#include "Save/CollectionDataList.h"
#include "Save/FacilityData.h"
#include "Save/MailDataList.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/RankedTierData.h"
#include "Save/TaskDataList.h"
#include "Tools/Schema/RecordCodec.h"

class CloudArchiveData {
  public:
    // Empty until packed; a record missing from a read archive stays null.
    std::shared_ptr<BasicInformation> basicInformation;
    std::shared_ptr<RankedTierData> rankedTierData;
    std::shared_ptr<FacilityData> facilityData;
    std::shared_ptr<CollectionDataList> collectionDataList;
    std::shared_ptr<MainPlayerEquipmentData> mainPlayerEquipmentData;
    std::shared_ptr<ItemGridEntity> warehouseItemGridEntity;
    std::shared_ptr<ItemGridEntity> backpackItemGridEntity;
    std::shared_ptr<ItemGridEntity> safeBoxItemGridEntity;
    std::shared_ptr<ItemGridEntity> weaponItemGridEntity;
    std::shared_ptr<ItemGridEntity> bulletCarrierItemGridEntity;
    std::shared_ptr<TaskDataList> taskDataList;
    std::shared_ptr<MailDataList> mailDataList;

    // The archive file's text: indented JSON in field order and one line break, without cell maps
    // (the grids are rebuilt from their items after a download), an absent item state written as one
    // of default values.
    static std::string ToIndentedText(const CloudArchiveData& archive);
};

template <>
struct RecordSchema<CloudArchiveData> {
    static constexpr auto fields = std::tuple{
        RecordField("basicInformation", &CloudArchiveData::basicInformation),
        RecordField("rankedTierData", &CloudArchiveData::rankedTierData),
        RecordField("facilityData", &CloudArchiveData::facilityData),
        RecordField("collectionDataList", &CloudArchiveData::collectionDataList),
        RecordField("mainPlayerEquipmentData", &CloudArchiveData::mainPlayerEquipmentData),
        RecordField("warehouseItemGridEntity", &CloudArchiveData::warehouseItemGridEntity),
        RecordField("backpackItemGridEntity", &CloudArchiveData::backpackItemGridEntity),
        RecordField("safeBoxItemGridEntity", &CloudArchiveData::safeBoxItemGridEntity),
        RecordField("weaponItemGridEntity", &CloudArchiveData::weaponItemGridEntity),
        RecordField("bulletCarrierItemGridEntity", &CloudArchiveData::bulletCarrierItemGridEntity),
        RecordField("taskDataList", &CloudArchiveData::taskDataList),
        RecordField("mailDataList", &CloudArchiveData::mailDataList),
    };
};

// Without cell maps, as the archive file holds it.
void to_json(nlohmann::json& j, const CloudArchiveData& data);
void from_json(const nlohmann::json& j, CloudArchiveData& data);
