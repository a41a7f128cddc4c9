// The levels of the nine hub facilities, the effect each level gives and the level-up rules.
#include "Save/FacilityData.h"

#include <charconv>
#include <cmath>

#include "Grid/ItemGridEntity.h"
#include "Save/BasicInformation.h"
#include "Save/LocalStorage.h"
#include "Save/SavedInventory.h"
#include "Services/DataConfigManager.h"

namespace {

// Levels 2 to 6 are the ones the five-entry arrays below cover, so a caller can index them with
// level - 2: level 2 reads entry 0, level 6 entry 4. For levels such as 0, 1 or 7 the caller
// returns its base value instead. Widening this range without lengthening the arrays would read
// past their end.
bool IsUpgraded(int level) {
    return level >= 2 && level <= 6;
}

// Shortest text that reads back as the same float, e.g. 0.8 and 0.02.
std::string FloatText(float value) {
    // 32 characters are more than the shortest form of a float takes, so the error code is not
    // looked at. to_chars writes no terminating zero, hence the string is built from the range up
    // to result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Rounds instead of cutting off, because most of these shares are not exact as floats: 0.7f is
// slightly below 0.7, so times 100 it gives 69.99999..., which a plain cast would show as 69%.
std::string PercentText(float share) {
    return std::to_string(static_cast<long long>(std::lround(static_cast<double>(share) * 100.0))) + "%";
}

}  // namespace

int FacilityData::GetFacilityLevel(FacilityType facilityType) const {
    switch (facilityType) {
        case FacilityType::server:
            return serverLevel;
        case FacilityType::recruitmentOffice:
            return recruitmentOfficeLevel;
        case FacilityType::security:
            return securityLevel;
        case FacilityType::bulletCarrier:
            return bulletCarrierLevel;
        case FacilityType::medical:
            return medicalLevel;
        case FacilityType::fitnessArea:
            return fitnessAreaLevel;
        case FacilityType::workbench:
            return workbenchLevel;
        case FacilityType::oceanHeartExhibition:
            return oceanHeartExhibitionLevel;
        case FacilityType::secretHardDiskExhibition:
            return secretHardDiskExhibitionLevel;
        // LocalStorage::LevelUpFacility treats 0 as nothing to raise.
        default:
            return 0;
    }
}

// These limits must agree with the effect methods: 6 is the last level IsUpgraded accepts, and 20
// is where GetBasicMoveSpeedPrecentageBonus stops growing.
int FacilityData::GetFacilityLevelLimit(FacilityType facilityType) {
    return facilityType == FacilityType::fitnessArea ? 20 : 6;
}

// Level 2 gives 3 and level 6 gives 7; the base value of 2 is what the same formula yields for
// level 1.
int FacilityData::GetExchangeFieldCount(int level) {
    return IsUpgraded(level) ? level + 1 : 2;
}

// The values fall as the level rises, from 0.8 at level 1 to 0.3 at level 6, unlike the other
// tables here.
float FacilityData::GetExchangeDiscountLimit(int level) {
    static const float limits[] = {0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
    return IsUpgraded(level) ? limits[level - 2] : 0.8f;
}

float FacilityData::GetLevel4AndAboveTeammateAppearanceProbability(int level) {
    static const float chances[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    return IsUpgraded(level) ? chances[level - 2] : 0.2f;
}

float FacilityData::GetExperienceEffectiveInfluence(int level) {
    static const float bonuses[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    return IsUpgraded(level) ? bonuses[level - 2] : 0.0f;
}

// Level 2 gives 7 and level 6 gives 15; the base value of 5 fits the formula at level 1.
int FacilityData::GetBulletCarrierCapacity(int level) {
    return IsUpgraded(level) ? 2 * level + 3 : 5;
}

float FacilityData::GetRecoverAndRepairCostDiscount(int level) {
    static const float discounts[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    return IsUpgraded(level) ? discounts[level - 2] : 0.0f;
}

// Works without IsUpgraded because this facility has 20 levels. Each adds 0.02, so level 7 gives
// about 0.14; from 20 on the bonus stays at 0.4, and 0 or a negative level counts as level 1.
float FacilityData::GetBasicMoveSpeedPrecentageBonus(int level) {
    if (level >= 20) return 0.4f;
    if (level >= 1) return 0.02f * static_cast<float>(level);
    return 0.02f;
}

// Level 2 gives 12 and level 6 gives 20, two more for each level above the base value of 10.
int FacilityData::GetWeaponCapacity(int level) {
    return IsUpgraded(level) ? 2 * level + 8 : 10;
}

float FacilityData::GetDropRateAdditon(int level) {
    static const float additions[] = {0.03f, 0.06f, 0.09f, 0.12f, 0.15f};
    return IsUpgraded(level) ? additions[level - 2] : 0.0f;
}

// Takes its numbers from the effect getters above, so a changed table shows up in the text by
// itself. The level is not checked against the limit: one outside the range is described with the
// getter's fallback value.
std::string FacilityData::GetFacilityEffectDescription(FacilityType facilityType, int level) {
    switch (facilityType) {
        case FacilityType::server:
            return "交易所栏位数量增加至" + std::to_string(GetExchangeFieldCount(level)) + "个。折扣上限为" +
                   FloatText(GetExchangeDiscountLimit(level)) + "折。";
        case FacilityType::recruitmentOffice:
            return "四级及以上队友初始出现概率增加至" +
                   PercentText(GetLevel4AndAboveTeammateAppearanceProbability(level)) + "。";
        case FacilityType::security:
            return "增加" + PercentText(GetExperienceEffectiveInfluence(level)) + "经验获取。";
        case FacilityType::bulletCarrier:
            return "道具栏位增加至" + std::to_string(GetBulletCarrierCapacity(level)) + "格。";
        case FacilityType::medical:
            return "减少" + PercentText(GetRecoverAndRepairCostDiscount(level)) + "治疗值和护甲维修值消耗。";
        case FacilityType::fitnessArea:
            return "增加" + FloatText(GetBasicMoveSpeedPrecentageBonus(level)) + "基础移动速度。";
        case FacilityType::workbench:
            return "武器栏增加至" + std::to_string(GetWeaponCapacity(level)) + "格。";
        case FacilityType::oceanHeartExhibition:
        case FacilityType::secretHardDiskExhibition:
            // The exhibitions add a flat bonus whatever their level.
            return "展台使物资掉落率增加3%。";
        default:
            return "";
    }
}

OrderedDictionary<int, int> FacilityData::GetFacilityLevelUpMaterials(FacilityType facilityType,
                                                                      int targetLevel, int& unLockPlayerLevel,
                                                                      int& silverCoin) const {
    // Cleared before the lookup, so a caller that reuses its variables does not see the cost of an
    // earlier step when the lookup finds nothing.
    unLockPlayerLevel = 0;
    silverCoin = 0;
    auto* manager = DataConfigManager::Instance();
    const FacilityConfig* config = manager ? manager->GetFacilityConfig(facilityType, targetLevel) : nullptr;
    if (!config) return {};
    unLockPlayerLevel = config->unlockPlayerLevel;
    silverCoin = config->silverCoin;
    return config->materialsDict;
}

// Gathers the live records and leaves the decision to the overload below. Without LocalStorage the
// answer is no; without an inventory the warehouse is passed as null, which still lets a step that
// needs no materials pass.
bool FacilityData::IsMeetFacilityLevelUpCondition(FacilityType facilityType, int targetLevel) const {
    auto* localStorage = LocalStorage::Instance();
    auto* inventory = SavedInventory::Instance();
    if (!localStorage) return false;
    return IsMeetFacilityLevelUpCondition(
        facilityType, targetLevel, localStorage->basicInformation,
        inventory ? inventory->SavedGrid(ItemStoreArea::warehouseArea)->get() : nullptr);
}

bool FacilityData::IsMeetFacilityLevelUpCondition(FacilityType facilityType, int targetLevel,
                                                  const BasicInformation& basicInformation,
                                                  const ItemGridEntity* warehouse) const {
    // Levels rise one at a time: from level 3 only target 4 is accepted, and from the last level
    // the next target fails the limit.
    if (targetLevel != GetFacilityLevel(facilityType) + 1 ||
        targetLevel > GetFacilityLevelLimit(facilityType))
        return false;
    int unlockPlayerLevel = 0;
    int silverCoin = 0;
    OrderedDictionary<int, int> materials =
        GetFacilityLevelUpMaterials(facilityType, targetLevel, unlockPlayerLevel, silverCoin);
    if (basicInformation.playerLevel < unlockPlayerLevel || basicInformation.silverCoin < silverCoin)
        return false;
    // Only compares counts; nothing is taken from the warehouse or the coins, so paying is left to
    // the caller. An empty material list passes even with a null warehouse.
    for (auto& [itemId, count] : materials)
        if (!warehouse || warehouse->GetItemCount(itemId) < count) return false;
    return true;
}
