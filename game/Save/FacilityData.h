// The levels of the nine hub facilities, the effect each level gives and the level-up rules.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/FacilityType.h"
#include "Tools/Schema/RecordCodec.h"
#include "Tools/Structure/OrderedDictionary.h"

class BasicInformation;
class ItemGridEntity;

class FacilityData {
  public:
    int serverLevel = 1;
    int recruitmentOfficeLevel = 1;
    int securityLevel = 1;
    int bulletCarrierLevel = 1;
    int medicalLevel = 1;
    int fitnessAreaLevel = 1;
    int workbenchLevel = 1;
    int oceanHeartExhibitionLevel = 1;
    int secretHardDiskExhibitionLevel = 1;

    // 0 for `none` or a value that names no facility.
    int GetFacilityLevel(FacilityType facilityType) const;
    static int GetFacilityLevelLimit(FacilityType facilityType);

    // Effects of a facility level; level 1 and levels outside 2..6 give the base value.
    static int GetExchangeFieldCount(int level);
    static float GetExchangeDiscountLimit(int level);
    static float GetLevel4AndAboveTeammateAppearanceProbability(int level);
    static float GetExperienceEffectiveInfluence(int level);
    static int GetBulletCarrierCapacity(int level);
    static float GetRecoverAndRepairCostDiscount(int level);
    static float GetBasicMoveSpeedPrecentageBonus(int level);
    static int GetWeaponCapacity(int level);
    static float GetDropRateAdditon(int level);
    static std::string GetFacilityEffectDescription(FacilityType facilityType, int level);

    // Item id to count of the step to targetLevel, in the table's order; empty with both outs 0 when
    // the table has no such step.
    OrderedDictionary<int, int> GetFacilityLevelUpMaterials(FacilityType facilityType, int targetLevel,
                                                            int& unLockPlayerLevel, int& silverCoin) const;
    // Checks the player's level and coins and the warehouse of the live inventory.
    bool IsMeetFacilityLevelUpCondition(FacilityType facilityType, int targetLevel) const;
    // The same check against a given player record and warehouse.
    bool IsMeetFacilityLevelUpCondition(FacilityType facilityType, int targetLevel,
                                        const BasicInformation& basicInformation,
                                        const ItemGridEntity* warehouse) const;
};

template <>
struct RecordSchema<FacilityData> {
    static constexpr auto fields = std::tuple{
        RecordField("serverLevel", &FacilityData::serverLevel, ValueRule::AtLeast(0)),
        RecordField("recruitmentOfficeLevel", &FacilityData::recruitmentOfficeLevel, ValueRule::AtLeast(0)),
        RecordField("securityLevel", &FacilityData::securityLevel, ValueRule::AtLeast(0)),
        RecordField("bulletCarrierLevel", &FacilityData::bulletCarrierLevel, ValueRule::AtLeast(0)),
        RecordField("medicalLevel", &FacilityData::medicalLevel, ValueRule::AtLeast(0)),
        RecordField("fitnessAreaLevel", &FacilityData::fitnessAreaLevel, ValueRule::AtLeast(0)),
        RecordField("workbenchLevel", &FacilityData::workbenchLevel, ValueRule::AtLeast(0)),
        RecordField("oceanHeartExhibitionLevel", &FacilityData::oceanHeartExhibitionLevel,
                    ValueRule::AtLeast(0)),
        RecordField("secretHardDiskExhibitionLevel", &FacilityData::secretHardDiskExhibitionLevel,
                    ValueRule::AtLeast(0)),
    };
};

RAID_RECORD_JSON(FacilityData)
