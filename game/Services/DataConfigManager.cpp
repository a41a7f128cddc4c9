// Loading the configuration tables in their fixed order, reporting a bad table by name, row and
// cell, and the lookups and derived questions served from them.
#include "Services/DataConfigManager.h"

#include <string>

#include "DataConfig/ConfigTableReader.h"
#include "DataConfig/FacilityType.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace {

// Reads one table into a new list and puts it in place of the old one; on failure the old list
// stays and the reason is returned.
template <typename T>
bool LoadTable(std::string_view resourcePath, std::vector<T>& target, std::string& error) {
    // Cuts the folder off for error messages: "DataConfig/weaponConfig_list" becomes
    // "weaponConfig_list". A path without a slash stays whole, because find then returns npos and
    // npos + 1 wraps to 0.
    std::string_view tableName = resourcePath.substr(resourcePath.find('/') + 1);
    auto text = engine::Resources::LoadText(resourcePath);
    // Leaves before the target is touched, so a missing resource cannot empty a table that was
    // loaded earlier.
    if (!text) {
        error = "配置表 " + std::string(tableName) + " 加载失败: 找不到资源 " + std::string(resourcePath);
        return false;
    }
    return ConfigTableReader::Read(*text, tableName, target, error);
}

KeyAndValue<std::string, std::string> Notice(std::string title, std::string text) {
    KeyAndValue<std::string, std::string> notice;
    notice.key = std::move(title);
    notice.value = std::move(text);
    return notice;
}

}  // namespace

bool DataConfigManager::LoadAllDataConfig() {
    // Cleared first, so the reason of an earlier failed load does not outlive a good one.
    loadError.clear();
    // The && chain fixes the order and stops at the first failure. No later table is read after
    // that, so loadError still holds the reason of the table that failed. A new table belongs in
    // this chain as well as in the header.
    bool isLoaded = LoadTable("DataConfig/weaponConfig_list", weaponConfigs, loadError) &&
                    LoadTable("DataConfig/mapConfig_list", mapConfigs, loadError) &&
                    LoadTable("DataConfig/itemConfig_list", itemConfigs, loadError) &&
                    LoadTable("DataConfig/containerConfig_list", containerConfigs, loadError) &&
                    LoadTable("DataConfig/accessoryConfig_list", accessoryConfigs, loadError) &&
                    LoadTable("DataConfig/armorConfig_list", armorConfigs, loadError) &&
                    LoadTable("DataConfig/propConfig_list", propConfigs, loadError) &&
                    LoadTable("DataConfig/backpackConfig_list", backpackConfigs, loadError) &&
                    LoadTable("DataConfig/normalLevelConfig_list", normalLevelConfigs, loadError) &&
                    LoadTable("DataConfig/secretLevelConfig_list", secretLevelConfigs, loadError) &&
                    LoadTable("DataConfig/topSecretLevelConfig_list", topSecretLevelConfigs, loadError) &&
                    LoadTable("DataConfig/enemyConfig_list", enemyConfigs, loadError) &&
                    LoadTable("DataConfig/facilityConfig_list", facilityConfigs, loadError) &&
                    LoadTable("DataConfig/taskConfig_list", taskConfigs, loadError);

    if (!isLoaded) engine::Log::Error(loadError);
    return isLoaded;
}

// Like the lookups below, this hands the current list to an index bound in the header to the
// record's id field. Callers must expect nullptr for an unknown id.
const WeaponConfig* DataConfigManager::GetWeaponConfig(int32_t id) const {
    return weaponIndex.FindFirst(weaponConfigs, id);
}
const MapConfig* DataConfigManager::GetMapConfig(int32_t id) const {
    return mapIndex.FindFirst(mapConfigs, id);
}
const ItemConfig* DataConfigManager::GetItemConfig(int32_t id) const {
    return itemIndex.FindFirst(itemConfigs, id);
}
const ContainerConfig* DataConfigManager::GetContainerConfig(int32_t id) const {
    return containerIndex.FindFirst(containerConfigs, id);
}
const ArmorConfig* DataConfigManager::GetArmorConfig(int32_t id) const {
    return armorIndex.FindFirst(armorConfigs, id);
}
const AccessoryConfig* DataConfigManager::GetAccessoryConfig(int32_t id) const {
    return accessoryIndex.FindFirst(accessoryConfigs, id);
}
const BackpackConfig* DataConfigManager::GetBackpackConfig(int32_t id) const {
    return backpackIndex.FindFirst(backpackConfigs, id);
}
const PropConfig* DataConfigManager::GetPropConfig(int32_t id) const {
    return propIndex.FindFirst(propConfigs, id);
}
const EnemyConfig* DataConfigManager::GetEnemyConfig(int32_t id) const {
    return enemyIndex.FindFirst(enemyConfigs, id);
}
// The buff list is not among the tables LoadAllDataConfig reads, so a reload leaves it alone.
const BuffConfig* DataConfigManager::GetBuffConfig(int32_t id) const {
    return buffIndex.FindFirst(buffConfigs, id);
}
const TaskConfig* DataConfigManager::GetTaskConfig(int32_t id) const {
    return taskIndex.FindFirst(taskConfigs, id);
}
// The three level tables share one record type, so the compiler would not notice an index paired
// with the wrong list. Keep each index with its own table.
const LevelConfig* DataConfigManager::GetNormalLevelConfig(int32_t levelIndex) const {
    return normalLevelIndex.FindFirst(normalLevelConfigs, levelIndex);
}
const LevelConfig* DataConfigManager::GetSecretLevelConfig(int32_t levelIndex) const {
    return secretLevelIndex.FindFirst(secretLevelConfigs, levelIndex);
}

const LevelConfig* DataConfigManager::GetTopSecretLevelConfig(int32_t levelIndex) const {
    // Levels up to 16 come straight from the table, with whatever evacuation flag their row has; a
    // number with no row gives nullptr.
    if (levelIndex <= 16) return topSecretLevelIndex.FindFirst(topSecretLevelConfigs, levelIndex);
    // Row 16 is the pattern for all deeper levels, so without it they have no answer either.
    const LevelConfig* last = topSecretLevelIndex.FindFirst(topSecretLevelConfigs, 16);
    if (!last) return nullptr;
    // Copies of row 16 with a fixed flag each, so an answer already handed out never changes;
    // refreshed only when row 16 itself differs (tests may set the table by hand).
    bool isEvacuation = levelIndex % 8 == 0;
    // Level 24 is a multiple of 8 and takes the evacuation copy; 17 to 23 all share the plain one.
    // Callers asking for 17 and then 18 get the same address.
    LevelConfig& answer = isEvacuation ? topSecretBeyondEvacuationLevel : topSecretBeyondLevel;
    // Compares the row's contents field by field. The evacuation flag is left out on purpose,
    // since it is overwritten below and may differ from row 16. A field added to LevelConfig must
    // be added here too, or a change in it alone would not refresh the copies.
    if (answer.levelIndex != last->levelIndex || answer.containerLevels != last->containerLevels ||
        answer.enemyLevels != last->enemyLevels || answer.containerLevelList != last->containerLevelList ||
        answer.enemyLevelList != last->enemyLevelList || answer.safeBoxLevel != last->safeBoxLevel) {
        answer = *last;
    }
    // Set after the copy, which brings row 16's own flag along. The answer's levelIndex stays 16
    // even for level 24, so the depth of the raid must not be read from it.
    answer.isEvacuationPoint = isEvacuation;
    return &answer;
}

// A facility has one row per target level, so both keys must match. The table is searched from the
// front, and the pointer leads into facilityConfigs, so it must not be kept across a reload.
const FacilityConfig* DataConfigManager::GetFacilityConfig(FacilityType facilityType,
                                                           int32_t targetLevel) const {
    for (const auto& record : facilityConfigs)
        if (record.facilityType == facilityType && record.targetLevel == targetLevel) return &record;
    return nullptr;
}

// A table range of 50 gives 1440 * 50 / 100 / 50 = 14.4 world units. The first factor is a float,
// so no step rounds to whole numbers.
float DataConfigManager::GetViewRange(float attackRange) {
    return cameraViewWidth * attackRange / fullCameraAttackViewWidth / 50.0f;
}

// Level 1 falls to the default and is open from the start, as is a number outside the list.
int32_t DataConfigManager::GetBulletUnlockPlayerLevel(int32_t bulletLevel) {
    switch (bulletLevel) {
        case 2:
            return 5;
        case 3:
            return 15;
        case 4:
            return 25;
        case 5:
            return 40;
        case 6:
            return 55;
        default:
            return 0;
    }
}

float DataConfigManager::GetEnemyHpAddtionPerLevel(WarType warType) {
    switch (warType) {
        case WarType::normal:
            return 0.03f;
        case WarType::secret:
            return 0.05f;
        case WarType::topSecret:
            return 0.1f;
        default:
            return 0.0f;
    }
}

// The enemy type decides first, and the id matters only among bosses. Enemy 50 therefore gets its
// notice only while its type is boss.
std::optional<KeyAndValue<std::string, std::string>> DataConfigManager::GetEnemyInfo(
    const EnemyConfig* enemyConfig) const {
    if (!enemyConfig) return std::nullopt;
    switch (enemyConfig->enemyType) {
        case EnemyType::盾兵:
            return Notice(
                std::string("盾兵"),
                std::string("盾兵的胸部是无敌的，攻击头部或腿部才能对其造成伤害。但盾兵的无敌效果只对"
                            "正面攻击生效，到其背后攻击他或者直接使用投掷物消灭他。"));
        case EnemyType::boss:
            if (enemyConfig->enemyId == 50)
                return Notice(
                    std::string("岩叔"),
                    std::string("岩叔使用机枪，避免和其对射。岩叔会翻滚规避伤害，且护甲损坏后会连续翻滚前"
                                "往掩体打甲回血。岩叔的死亡箱子概率出现红色收藏品备用面罩。"));
            if (enemyConfig->enemyId == 49)
                return Notice(
                    std::string("风叔"),
                    std::string("风叔使用散弹枪，避免和其近战。风叔的移速很快，且护甲损坏后会前往掩体打甲回"
                                "血。风叔的死亡箱子概率出现橙色收藏品备用眼镜。"));
            // A boss without a branch of its own is met without a notice, so a new boss needs its
            // text added above.
            return std::nullopt;
        case EnemyType::机枪兵:
            return Notice(
                std::string("机枪兵"),
                std::string("机枪兵的头部和腿部是无敌的，攻击胸部才能造成伤害。趁其攻击间隔攻击他。如果"
                            "你的枪械爆头率过高，建议使用投掷物。另外，注意关闭自瞄。"));
        default:
            return std::nullopt;
    }
}

// Picks by exclusion: the kinds listed in the switch are left out and the rest count as
// collectibles. A new ItemType therefore joins the cabinet by itself unless it is added to that
// list.
std::vector<const ItemConfig*> DataConfigManager::GetNormalCollectionItemConfigs() const {
    std::vector<const ItemConfig*> result;
    for (const auto& item : itemConfigs) {
        if (item.level != 6) continue;
        switch (item.itemType) {
            case ItemType::钥匙:
            case ItemType::武器:
            case ItemType::配件:
            case ItemType::护甲:
            case ItemType::道具:
            case ItemType::背包:
            case ItemType::特殊物品:
                // Continues the loop over the items, not the switch, so the item is passed over.
                continue;
            default:
                // The loop runs by reference, so this is the address of the table row itself and
                // not of a copy. It stays valid only until itemConfigs is loaded again or changed.
                result.push_back(&item);
        }
    }
    return result;
}
