// Every player record but the raid settings and the snapshot pool, as one bundle for the cloud save.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "Grid/ItemGridEntity.h"
#include "Save/BasicInformation.h"
#include "Save/CollectionDataList.h"
#include "Save/FacilityData.h"
#include "Save/MailDataList.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/RankedTierData.h"
#include "Save/TaskDataList.h"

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
};

void to_json(nlohmann::json& j, const CloudArchiveData& data);
void from_json(const nlohmann::json& j, CloudArchiveData& data);
