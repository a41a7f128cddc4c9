// The player's live inventory for the whole run: the four worn slots and the seven item grids, the
// builders that size each grid to the player's progress, and the economy that moves coins and items.
#include "Inventory/GameDataStorage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Grid/BackpackPropertyData.h"
#include "Inventory/InventoryEvents.h"
#include "Inventory/InventoryGameContext.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"
#include "Save/MailData.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Util/TimeHelper.h"
#include "engine/core/Log.h"

namespace {

// Swaps whole grids and slots instead of resizing them: a Generate method builds an empty grid
// from the saved progress, and ReGenerate then carries the old grid's items over. Known items that
// lose their place in a rebuild or a transfer are handed to the mail. The IsCan methods for the
// warehouse try their items on a scratch copy, so asking changes nothing. Capacities, coins and
// mails live in LocalStorage, which must hold the player's progress before grids are built from
// it.
const ItemConfig* FindItemConfig(int itemId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetItemConfig(itemId) : nullptr;
}

// correlationId points into a different table for each item type, so the type is checked first; a
// weapon's number could otherwise match an unrelated prop.
const PropConfig* FindPropOfItem(const ItemConfig* item) {
    if (!item || item->itemType != ItemType::道具) return nullptr;
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetPropConfig(item->correlationId) : nullptr;
}

constexpr int mailLifeDays = 30;

// Five columns and as many rows as the capacity needs; the unused tail of the last row is locked.
std::shared_ptr<ItemGridEntity> BuildFiveColumnGrid(int capacity) {
    // A negative capacity becomes an empty grid of no rows rather than a negative size.
    capacity = std::max(0, capacity);
    // Rounds up: a capacity of 12 gives 3 rows, and since 12 % 5 is 2, cells 2 to 4 of the last
    // row are locked, leaving 12 of 15 usable.
    int rows = (capacity + 4) / 5;
    auto grid = std::make_shared<ItemGridEntity>(5, rows);
    if (capacity % 5 != 0)
        for (int x = capacity % 5; x < 5; ++x)
            grid->SetCellOccupyType(Vector2Int(x, rows - 1), CellOccupyType::unAvailable);
    return grid;
}

std::shared_ptr<ItemGridEntity> BuildWarehouseGrid(int capacity) {
    // A capacity of 50 gives 12 rows, of which rows 10 and 11 get locked, so 50 cells stay usable.
    // A capacity that is no multiple of 5 is rounded down: 52 also gives 12 rows.
    int rows = std::max(0, (capacity + 10) / 5);
    auto grid = std::make_shared<ItemGridEntity>(5, rows);
    // The next extension shows as two locked rows below the usable ones.
    for (int y = std::max(0, rows - 2); y < rows; ++y)
        for (int x = 0; x < 5; ++x) grid->SetCellOccupyType(Vector2Int(x, y), CellOccupyType::unAvailable);
    return grid;
}

// Answers 50 both when there is no store and when reading the capacity throws, so a warehouse can
// still be built.
int WarehouseCapacity() {
    try {
        if (auto* storage = LocalStorage::Instance()) return storage->basicInformation.GetWarehouseCapacity();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("仓库容量读取失败: ") + e.what());
    }
    return 50;
}

}  // namespace

// Hands out the grid the field holds now. A rebuild puts a new grid in the field, so a pointer
// kept across one goes on showing the old grid; ask again after a rebuild. Areas that are worn
// slots give null, as does a grid not built yet.
std::shared_ptr<ItemGridEntity> GameDataStorage::GetItemGridEntity(ItemStoreArea area) const {
    switch (area) {
        case ItemStoreArea::searchArea:
            return searchItemGridEntity;
        case ItemStoreArea::backpackArea:
            return backpackItemGridEntity;
        case ItemStoreArea::warehouseArea:
            return warehouseItemGridEntity;
        case ItemStoreArea::safeBoxArea:
            return safeBoxItemGridEntity;
        case ItemStoreArea::weaponArea:
            return weaponItemGridEntity;
        case ItemStoreArea::bulletCarrierArea:
            return bulletCarrierItemGridEntity;
        default:
            return nullptr;
    }
}

// SetEquipment installs a new slot object each time, so a slot fetched here earlier does not
// follow later changes of gear.
std::shared_ptr<EquipmentSlot> GameDataStorage::GetEquipmentSlot(EquipmentType equipmentType) const {
    switch (equipmentType) {
        case EquipmentType::helmet:
            return helmetSlot;
        case EquipmentType::armor:
            return armorSlot;
        case EquipmentType::cuish:
            return cuishSlot;
        case EquipmentType::backpack:
            return backpackSlot;
        default:
            return nullptr;
    }
}

// ---- builders ----

void GameDataStorage::GenerateWarehouseItemGridEntity() {
    // Leaves an empty grid in the field. Where items must survive, go through
    // ReGenerateWarehouseItemGridEntity, which holds on to the old grid while this runs.
    warehouseItemGridEntity = BuildWarehouseGrid(WarehouseCapacity());
}

void GameDataStorage::GenerateSafeBoxItemGridEntity() {
    auto* storage = LocalStorage::Instance();
    int capacity =
        storage ? storage->basicInformation.GetSafeBoxCapacity() : BasicInformation::initialSafeBoxCapacity;
    // The box is 3 by 4 at every capacity and just the number of locked cells differs, so a cell
    // keeps its position when the capacity grows.
    auto grid = std::make_shared<ItemGridEntity>(3, 4);
    // Locked from the last cell leftward, then the row above from its end.
    int toLock = std::clamp(12 - capacity, 0, 12);
    // Cells are numbered row by row, so index 11 is (2, 3). A capacity of 7 locks five cells, 11
    // down to 7: the whole bottom row, then (2, 2) and (1, 2). A capacity of 12 or more locks
    // none.
    for (int index = 11; index >= 0 && toLock > 0; --index, --toLock)
        grid->SetCellOccupyType(Vector2Int(index % 3, index / 3), CellOccupyType::unAvailable);
    safeBoxItemGridEntity = grid;
}

void GameDataStorage::GenerateWeaponItemGridEntity() {
    auto* storage = LocalStorage::Instance();
    // Without a store the grid gets the size of workbench level 1.
    int level = storage ? storage->facilityData.workbenchLevel : 1;
    weaponItemGridEntity = BuildFiveColumnGrid(FacilityData::GetWeaponCapacity(level));
}

void GameDataStorage::GenerateBulletCarrierItemGridEntity() {
    auto* storage = LocalStorage::Instance();
    int level = storage ? storage->facilityData.bulletCarrierLevel : 1;
    bulletCarrierItemGridEntity = BuildFiveColumnGrid(FacilityData::GetBulletCarrierCapacity(level));
}

void GameDataStorage::GenerateBackpackItemGridEntity() {
    // The size comes from the worn backpack, so backpackSlot must already hold the right one when
    // this runs.
    BackpackPropertyData backpack(backpackSlot.get());
    backpackItemGridEntity = std::make_shared<ItemGridEntity>(std::max(0, backpack.backpackWidth),
                                                              std::max(0, backpack.backpackHeight));
}

// ---- rebuilders ----

void GameDataStorage::ReGenerate(std::shared_ptr<ItemGridEntity>& field, void (GameDataStorage::*build)(),
                                 bool isSortFirst, bool isShowBackpackTip, const char* gridName) {
    // Kept before the build, which overwrites the field. As field is a reference to the member, it
    // names the new grid from the build on, while old keeps the former items alive.
    std::shared_ptr<ItemGridEntity> old = field;
    (this->*build)();
    // On the first build there is nothing to carry over.
    if (!old) return;
    if (isSortFirst) old->SortItemStoreData();
    // Compares the address of the member, not the grid in it, so the answer holds although the
    // grid has just been replaced.
    bool isWarehouse = &field == &warehouseItemGridEntity;
    bool isMailed = false;
    for (const auto& item : old->itemStoreDatas) {
        if (!item) continue;
        std::string where = std::string(gridName) + " (" + std::to_string(item->indexX) + ", " +
                            std::to_string(item->indexY) + ")";
        // The item table no longer knows it: a mail of it could never be taken.
        if (isWarehouse && !FindItemConfig(item->itemId)) {
            engine::Log::Warning("仓库重建时略去未知物品 " + std::to_string(item->itemId) + "，位于 " +
                                 where);
            continue;
        }
        // The same state object moves on, to the new grid or into the mail, so wear and flags
        // survive the rebuild. An entry without a state gets a fresh one for its id.
        auto state =
            item->itemEntityData ? item->itemEntityData : std::make_shared<ItemEntityData>(item->itemId);
        // Each item is offered its old cell and rotation only; no other place is searched. If a
        // backpack shrinks from 5 columns to 4, an item at x = 4 goes to the mail even when cells
        // elsewhere are free.
        if (field->AddItem(item->itemId, item->isRotate, Vector2Int(item->indexX, item->indexY), state,
                           false))
            continue;
        // A smaller capacity, a lost place or an unknown id: the mail keeps the item for the player.
        engine::Log::Warning("重建网格时放不下物品 " + std::to_string(item->itemId) + "，位于 " + where +
                             "，已发送到邮箱");
        SendItemToEmail(item->itemId, state);
        isMailed = true;
    }
    // One tip after the loop, however many items were mailed. Only the backpack rebuild asks for
    // it; the others leave just the log lines.
    if (isMailed && isShowBackpackTip) PlayerPrompt::Tip("背包空间不足，部分物品已发送到邮箱");
}

// Reads the capacity afresh from the store, so change the saved progress first and call this
// after. Of the five rebuilders this is the one that sorts the old list before carrying it over.
void GameDataStorage::ReGenerateWarehouseItemGridEntity() {
    ReGenerate(warehouseItemGridEntity, &GameDataStorage::GenerateWarehouseItemGridEntity, true, false,
               "warehouseItemGridEntity");
}

void GameDataStorage::ReGenerateSafeBoxItemGridEntity() {
    ReGenerate(safeBoxItemGridEntity, &GameDataStorage::GenerateSafeBoxItemGridEntity, false, false,
               "safeBoxItemGridEntity");
}

void GameDataStorage::ReGenerateWeaponItemGridEntity() {
    ReGenerate(weaponItemGridEntity, &GameDataStorage::GenerateWeaponItemGridEntity, false, false,
               "weaponItemGridEntity");
}

void GameDataStorage::ReGenerateBulletCarrierItemGridEntity() {
    ReGenerate(bulletCarrierItemGridEntity, &GameDataStorage::GenerateBulletCarrierItemGridEntity, false,
               false, "bulletCarrierItemGridEntity");
}

// A change to a smaller backpack can push items out to the mail, so callers should expect the
// content to shrink.
void GameDataStorage::ReGenerateBackpackItemGridEntity() {
    ReGenerate(backpackItemGridEntity, &GameDataStorage::GenerateBackpackItemGridEntity, false, true,
               "backpackItemGridEntity");
}

// ---- slots and mail ----

void GameDataStorage::SetEquipment(EquipmentType equipmentType,
                                   const std::shared_ptr<ItemEntityData>& itemEntityData) {
    // The slot is replaced, not emptied into a grid: whoever calls this must already have taken
    // care of the item worn before. For a type without a slot the new object is simply dropped.
    auto slot = std::make_shared<EquipmentSlot>(itemEntityData);
    switch (equipmentType) {
        case EquipmentType::armor:
            armorSlot = slot;
            break;
        case EquipmentType::helmet:
            helmetSlot = slot;
            break;
        case EquipmentType::cuish:
            cuishSlot = slot;
            break;
        case EquipmentType::backpack:
            backpackSlot = slot;
            // Must follow the assignment above, because the new grid is sized from backpackSlot.
            ReGenerateBackpackItemGridEntity();
            // Raised last, so listeners that look at the backpack find the rebuilt grid and its
            // final content.
            InventoryEvents::Raise(&InventoryEvents::backpackCountChanged);
            break;
        default:
            break;
    }
}

// Wraps one item in a mail that ends mailLifeDays after now. The given state is attached as it is,
// so a half-used item comes back half used. SaveAllData is not called here; writing the mail list
// out is left to the caller.
void GameDataStorage::SendItemToEmail(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData) {
    auto* storage = LocalStorage::Instance();
    // With no store there is no mail list to hold the item, so the loss is logged as an error.
    if (!storage) {
        engine::Log::Error("邮件发送失败，物品丢失: " + std::to_string(itemId));
        return;
    }
    auto mail = std::make_shared<MailData>();
    mail->mailType = MailType::item;
    mail->targetId = itemId;
    mail->itemEntityData = itemEntityData ? itemEntityData : std::make_shared<ItemEntityData>(itemId);
    mail->endTime = TimeHelper::AddDay(TimeHelper::Get13bitTime(), mailLifeDays);
    storage->mailDataList.AddMailData(mail);
}

void GameDataStorage::StoreInWarehouseOrMail(int itemId,
                                             const std::shared_ptr<ItemEntityData>& itemEntityData) {
    // The mail is the fallback both for a warehouse without room and for one that has not been
    // built.
    if (warehouseItemGridEntity && warehouseItemGridEntity->TryAddItem(itemId, itemEntityData, false)) return;
    SendItemToEmail(itemId, itemEntityData);
}

// ---- questions ----

float GameDataStorage::GetAllItemWeight() const {
    float weight = 0.0f;
    // Covers the four carried grids. The warehouse, the search grid and the worn slots add no
    // weight.
    for (const auto& grid :
         {weaponItemGridEntity, bulletCarrierItemGridEntity, safeBoxItemGridEntity, backpackItemGridEntity})
        if (grid) weight += grid->GetWeight();
    return weight;
}

std::vector<std::pair<AmmunitionType, int>> GameDataStorage::GetAmmunitionTypeCountDict() const {
    // The training room hands out a fixed 99 of each kind and does not look at what the player
    // owns.
    if (InventoryGameContext::Find().GameState() == InventoryGameState::trainingRoom)
        return {{AmmunitionType::molotovCocktail, 99},
                {AmmunitionType::flashBomb, 99},
                {AmmunitionType::grenade, 99},
                {AmmunitionType::bangSnap, 99},
                {AmmunitionType::highExplosiveShell, 99}};
    std::vector<std::pair<AmmunitionType, int>> counts;
    // Throwables lying in the backpack are not counted; only the bullet carrier and the safe box
    // are.
    if (bulletCarrierItemGridEntity) counts = bulletCarrierItemGridEntity->GetAmmunitionTypeCountDict();
    if (safeBoxItemGridEntity)
        for (const auto& [kind, count] : safeBoxItemGridEntity->GetAmmunitionTypeCountDict()) {
            // Merges by kind: 2 grenades in the carrier with 1 grenade and 1 flash bomb in the
            // safe box give grenade 3, then flash bomb 1 appended at the end. Kinds from the
            // carrier keep their places in front.
            auto it =
                std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == kind; });
            if (it != counts.end())
                it->second += count;
            else
                counts.emplace_back(kind, count);
        }
    return counts;
}

namespace {

// Shared by the price and the id list below, so both report the same worn gear. Empty or invalid
// slots are left out here, and the callers need not test for them.
std::vector<std::shared_ptr<EquipmentSlot>> NotBroughtOutSlots(const GameDataStorage& storage) {
    std::vector<std::shared_ptr<EquipmentSlot>> slots;
    for (const auto& slot : {storage.helmetSlot, storage.armorSlot, storage.cuishSlot, storage.backpackSlot})
        if (slot && slot->IsValidData() && !slot->isBringOut) slots.push_back(slot);
    return slots;
}

}  // namespace

int GameDataStorage::GetNotBringOutItemTotalPrice() const {
    int total = 0;
    for (const auto& grid :
         {backpackItemGridEntity, safeBoxItemGridEntity, weaponItemGridEntity, bulletCarrierItemGridEntity})
        if (grid) total += grid->GetNotBringOutItemTotalPrice();
    // For worn gear the slot's own isBringOut decides, not the flag in the item state, and the
    // full table price counts whatever the durability.
    for (const auto& slot : NotBroughtOutSlots(*this))
        if (auto state = slot->GetItemEntityData())
            if (const ItemConfig* item = FindItemConfig(state->itemId)) total += item->price;
    return total;
}

std::vector<int> GameDataStorage::GetNotBringOutItemIdList() const {
    std::vector<int> ids;
    for (const auto& grid :
         {backpackItemGridEntity, safeBoxItemGridEntity, weaponItemGridEntity, bulletCarrierItemGridEntity}) {
        if (!grid) continue;
        // One id per item, so duplicates stay in the list: three of a kind give the same id three
        // times. Entries without a state are skipped, as the flag lives there.
        for (const auto& item : grid->itemStoreDatas)
            if (item && item->itemEntityData && !item->itemEntityData->isBringOut)
                ids.push_back(item->itemId);
    }
    for (const auto& slot : NotBroughtOutSlots(*this))
        if (auto state = slot->GetItemEntityData()) ids.push_back(state->itemId);
    return ids;
}

void GameDataStorage::SetAllItemBringOut() {
    // Unlike the two questions above, this also marks the warehouse.
    for (const auto& grid : {weaponItemGridEntity, bulletCarrierItemGridEntity, safeBoxItemGridEntity,
                             backpackItemGridEntity, warehouseItemGridEntity})
        if (grid) grid->SetAllItemBringOut();
    // Sets the slot flag that NotBroughtOutSlots reads, so gear worn now drops out of the price
    // and the id list.
    for (const auto& slot : {helmetSlot, armorSlot, cuishSlot, backpackSlot})
        if (slot && slot->IsValidData()) slot->isBringOut = true;
}

// Weapon grid items, accessories included, and worn gear weigh the same: a weapon of level 4, an
// accessory of level 2 and an armor of level 3 give 9 / 3 = 3. An empty slot is not counted, so it
// does not pull the average down.
float GameDataStorage::GetEquipmentAverageLevel() const {
    int sum = 0;
    int count = 0;
    if (weaponItemGridEntity)
        for (const auto& item : weaponItemGridEntity->itemStoreDatas)
            if (const ItemConfig* config = item ? FindItemConfig(item->itemId) : nullptr) {
                sum += config->level;
                ++count;
            }
    for (const auto& slot : {helmetSlot, armorSlot, cuishSlot, backpackSlot})
        if (slot && slot->IsValidData())
            if (auto state = slot->GetItemEntityData())
                if (const ItemConfig* config = FindItemConfig(state->itemId)) {
                    sum += config->level;
                    ++count;
                }
    // Nothing to count: level 0 rather than a division by zero.
    return count > 0 ? static_cast<float>(sum) / static_cast<float>(count) : 0.0f;
}

PlayerData GameDataStorage::GetCurrentPlayerData(WarType warType, int levelIndex) const {
    PlayerData data;
    if (auto* storage = LocalStorage::Instance()) {
        data.nickName = storage->basicInformation.nickName;
        data.tier = storage->rankedTierData.tier;
        data.tierLevel = storage->rankedTierData.level;
        data.tierScore = storage->rankedTierData.score;
    }
    data.levelIndex = levelIndex;
    data.warType = warType;
    // Rounds to the nearest whole level; under the default rounding mode a half goes to the even
    // neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    data.playerLevel = static_cast<int>(std::nearbyint(GetEquipmentAverageLevel()));
    // Starting values for a role without gear: weapon 1 stays if the weapon grid holds none, and
    // -1 marks an empty slot.
    data.weaponId = 1;
    data.armorId = data.helmetId = data.cuishId = data.backpackId = -1;
    auto* manager = DataConfigManager::Instance();
    if (weaponItemGridEntity)
        for (const auto& item : weaponItemGridEntity->itemStoreDatas) {
            const ItemConfig* config = item ? FindItemConfig(item->itemId) : nullptr;
            if (!config) continue;
            if (config->itemType == ItemType::配件) {
                // No null test on manager: config was found, and FindItemConfig finds nothing
                // without the manager.
                if (const AccessoryConfig* accessory = manager->GetAccessoryConfig(config->correlationId))
                    data.accessoryIds.push_back(accessory->accessoryId);
            } else if (config->itemType == ItemType::武器) {
                // Each weapon overwrites the one before, so with several in the grid the last in
                // list order is reported.
                data.weaponId = config->correlationId;
            }
        }
    if (bulletCarrierItemGridEntity)
        for (const auto& item : bulletCarrierItemGridEntity->itemStoreDatas)
            if (const ItemConfig* config = item ? FindItemConfig(item->itemId) : nullptr)
                if (config->itemType == ItemType::道具) data.propIds.push_back(config->correlationId);
    if (helmetSlot && helmetSlot->IsValidData()) data.helmetId = helmetSlot->equipmentId;
    if (armorSlot && armorSlot->IsValidData()) data.armorId = armorSlot->equipmentId;
    if (cuishSlot && cuishSlot->IsValidData()) data.cuishId = cuishSlot->equipmentId;
    if (backpackSlot && backpackSlot->IsValidData()) data.backpackId = backpackSlot->equipmentId;
    // These two lists carry item ids, while the weapon, accessory and prop fields above carry the
    // ids of their own tables. Readers must not mix the two kinds.
    if (backpackItemGridEntity)
        for (const auto& item : backpackItemGridEntity->itemStoreDatas)
            if (item && FindItemConfig(item->itemId)) data.backpackItemIds.push_back(item->itemId);
    if (safeBoxItemGridEntity)
        for (const auto& item : safeBoxItemGridEntity->itemStoreDatas)
            if (item && FindItemConfig(item->itemId)) data.safeBoxItemIds.push_back(item->itemId);
    return data;
}

// The limits themselves still pass: in a normal war levels 3 and 4 average 3.5 and are accepted,
// while 4, 4 and 3 average about 3.67 and are refused. Other war types have no limit.
bool GameDataStorage::IsCanUpLoadPlayerData(WarType warType) const {
    float average = GetEquipmentAverageLevel();
    if (warType == WarType::secret && average > 5.0f) return false;
    if (warType == WarType::normal && average > 3.5f) return false;
    return true;
}

// ---- consumption ----

void GameDataStorage::RemoveDurability0Prop(ItemGridEntity& grid) {
    // Runs from the end because entries are taken out on the way; removing one shifts only those
    // already visited.
    for (int i = static_cast<int>(grid.itemStoreDatas.size()) - 1; i >= 0; --i) {
        // Held by value, so the entry outlives its removal from the list while its id and position
        // are still in use.
        auto item = grid.itemStoreDatas[static_cast<size_t>(i)];
        if (!item) continue;
        const ItemConfig* config = FindItemConfig(item->itemId);
        if (!config) {
            // Unknown to the tables: it covers no cell and cannot be used, so only its entry goes.
            if (!grid.RemoveItem(item->itemId, Vector2Int(item->indexX, item->indexY)))
                grid.itemStoreDatas.erase(grid.itemStoreDatas.begin() + i);
            continue;
        }
        const PropConfig* prop = FindPropOfItem(config);
        if (!prop) continue;
        // Only these four kinds are used up by durability. Throwables and other props stay in the
        // grid even at durability 0.
        bool isConsumable = prop->propType == PropType::治疗 || prop->propType == PropType::护甲维修 ||
                            prop->propType == PropType::止痛药 || prop->propType == PropType::手术包;
        // A consumable without a state counts as used up and is removed.
        int durability = item->itemEntityData ? item->itemEntityData->durability : 0;
        if (isConsumable && durability <= 0)
            grid.RemoveItem(item->itemId, Vector2Int(item->indexX, item->indexY));
    }
}

std::shared_ptr<ItemStoreData> GameDataStorage::ChooseProp(const ItemGridEntity& grid, PropType propType,
                                                           bool isFullAgainstMax) const {
    std::shared_ptr<ItemStoreData> candidate;
    // The starting values act like a full prop of level 8: a first candidate must be below level
    // 8, or at level 8 and partly used.
    int candidateLevel = 8;
    bool isCandidateFull = true;
    for (const auto& item : grid.itemStoreDatas) {
        if (!item || !item->itemEntityData) continue;
        const ItemConfig* config = FindItemConfig(item->itemId);
        const PropConfig* prop = FindPropOfItem(config);
        // A prop found here also proves that config is not null, since FindPropOfItem gives
        // nothing for a missing item; the level is read below on that ground.
        if (!prop || prop->propType != propType) continue;
        const ItemEntityData& state = *item->itemEntityData;
        // The flag chooses what full means: the item's own maxDurability or the value in the prop
        // table. By the table, a prop worth 50 with 30 left is partly used.
        bool isPartlyUsed = isFullAgainstMax ? state.durability < state.maxDurability
                                             : static_cast<float>(state.durability) < prop->value;
        // The lowest level goes first, and on the same level a partly used prop replaces a full
        // one. With a full level 1, a full level 2 and a started level 2, the level 1 is taken;
        // without it, the started level 2.
        if (config->level < candidateLevel ||
            (config->level == candidateLevel && isCandidateFull && isPartlyUsed)) {
            candidate = item;
            candidateLevel = config->level;
            isCandidateFull = static_cast<float>(state.durability) >= prop->value;
        }
    }
    return candidate;
}

// Takes an amount out of the props of one kind, one prop per round, until the amount is met or
// nothing is left. The carrier is emptied of that kind before the safe box is touched.
void GameDataStorage::UsePropAmount(int amount, PropType propType, bool isFullAgainstMax,
                                    const char* missingLog) {
    // What is left of the requested kind in one grid; a missing grid or a kind that is not
    // consumed this way counts as 0.
    auto held = [&](const std::shared_ptr<ItemGridEntity>& grid) {
        if (!grid) return 0;
        switch (propType) {
            case PropType::治疗:
                return grid->GetRecoverValue();
            case PropType::手术包:
                return grid->GetOperationCount();
            case PropType::护甲维修:
                return grid->GetArmorRepairValue();
            case PropType::止痛药:
                return grid->GetRelievePainCount();
            default:
                return 0;
        }
    };
    while (amount > 0) {
        // A demand above the stock is met as far as it goes: asking for 100 with 80 held uses the
        // 80 and ends here without an error.
        if (held(bulletCarrierItemGridEntity) + held(safeBoxItemGridEntity) <= 0) break;
        // Used-up props must go before each choice. One with durability 0 looks partly used, could
        // be chosen again and would take nothing off the amount, so the loop would not end.
        if (bulletCarrierItemGridEntity) RemoveDurability0Prop(*bulletCarrierItemGridEntity);
        if (safeBoxItemGridEntity) RemoveDurability0Prop(*safeBoxItemGridEntity);
        std::shared_ptr<ItemStoreData> chosen;
        if (bulletCarrierItemGridEntity)
            chosen = ChooseProp(*bulletCarrierItemGridEntity, propType, isFullAgainstMax);
        // The safe box is asked only when the carrier has no prop of this kind.
        if (!chosen && safeBoxItemGridEntity)
            chosen = ChooseProp(*safeBoxItemGridEntity, propType, isFullAgainstMax);
        if (!chosen) {
            if (missingLog) engine::Log::Info(missingLog);
            break;
        }
        // A reference into the shared state, so the writes below change the item in its grid.
        // ChooseProp passes over entries without a state, so there is one to refer to.
        int& durability = chosen->itemEntityData->durability;
        // With 70 to use and two healing props of one level, worth 50 each with 30 and 50 left,
        // the started one goes first: 70 - 30 leaves 40, then 40 < 50 leaves 10 in the second. An
        // amount equal to the durability skips this branch and uses the prop up.
        if (amount < durability) {
            durability -= amount;
            break;
        }
        amount -= durability;
        durability = 0;
    }
    // The round that brings the amount to 0 leaves its prop at durability 0, and the loop ends
    // before sweeping it; this removes it.
    if (bulletCarrierItemGridEntity) RemoveDurability0Prop(*bulletCarrierItemGridEntity);
    if (safeBoxItemGridEntity) RemoveDurability0Prop(*safeBoxItemGridEntity);
}

void GameDataStorage::UseRecoverValue(int useRecoverValue) {
    UsePropAmount(useRecoverValue, PropType::治疗, false, nullptr);
}

void GameDataStorage::UseOperationCount(int useOperationCount) {
    UsePropAmount(useOperationCount, PropType::手术包, false, nullptr);
}

void GameDataStorage::UseArmorRepairValue(int useArmorRepairValue) {
    // Fullness is measured against the item's own maximum here and for painkillers; healing and
    // surgery kits use the table value and log nothing when none is found.
    UsePropAmount(useArmorRepairValue, PropType::护甲维修, true, "没有找到护甲维修包");
}

void GameDataStorage::UseRelievePainCount(int useRelievePainCount) {
    UsePropAmount(useRelievePainCount, PropType::止痛药, true, "没有找到止痛药");
}

// ---- coins ----

void GameDataStorage::SellItem(const std::shared_ptr<ItemEntityData>& itemEntityData) {
    if (!itemEntityData) return;
    const ItemConfig* config = FindItemConfig(itemEntityData->itemId);
    auto* storage = LocalStorage::Instance();
    // Pays the full table price and nothing else: wear does not lower it, and the item is not
    // removed from its grid. The caller must take it out.
    if (config && storage) storage->basicInformation.AddSilverCoin(config->price);
}

int GameDataStorage::GetItemRepairPrice(const std::shared_ptr<ItemEntityData>& itemEntityData) const {
    if (!itemEntityData) return 0;
    const ItemConfig* config = FindItemConfig(itemEntityData->itemId);
    // Only armor has a repair price; other items and unknown ids cost 0.
    if (!config || config->itemType != ItemType::护甲) return 0;
    auto* manager = DataConfigManager::Instance();
    if (!manager->GetArmorConfig(config->correlationId)) return 0;
    // A state above its maximum needs no repair; it must never pay the player.
    return std::max(0, itemEntityData->maxDurability - itemEntityData->durability) * repairPricePerDurability;
}

// Checks run from cheap to final: the item exists, there is room, the coins are taken, the item is
// placed. True means the item was bought, whether or not it could then be worn or moved to the
// backpack.
bool GameDataStorage::TryBuyItem(int itemId) {
    const ItemConfig* config = FindItemConfig(itemId);
    if (!config) {
        PlayerPrompt::Tip("物品不存在");
        return false;
    }
    // Asked before any coin is spent, so a full warehouse costs the player nothing.
    if (!IsCanGetItemToWarehouse({{itemId, 1}})) {
        PlayerPrompt::Tip("仓库容量不足");
        return false;
    }
    auto* storage = LocalStorage::Instance();
    if (!storage || !storage->basicInformation.ConsumeSilverCoin(config->price)) {
        PlayerPrompt::Tip("银币不足");
        return false;
    }
    std::shared_ptr<ItemStoreData> stored = GetItemToWarehouse(itemId);
    if (!stored) {
        // Paid but not placed: the coins go back and the purchase is refused.
        storage->basicInformation.AddSilverCoin(config->price);
        PlayerPrompt::Tip("仓库容量不足");
        return false;
    }
    auto* manager = ItemEntityManager::Instance();
    // The purchase is complete at this point; without the manager the item just stays in the
    // warehouse.
    if (!manager) return true;
    Vector2Int position(stored->indexX, stored->indexY);
    EquipmentType kind = EquipmentSlot::GetEquipmentType(itemId);
    switch (kind) {
        case EquipmentType::armor:
        case EquipmentType::helmet:
        case EquipmentType::cuish:
        case EquipmentType::backpack:
            if (manager->IsCanSwitchEquipment(stored->itemEntityData)) {
                // Taken out of the warehouse before it is put on, so it never counts in both
                // places. stored still holds the entry and its state after the removal.
                warehouseItemGridEntity->RemoveItem(itemId, position);
                manager->SwitchEquipment(stored->itemEntityData, ItemStoreArea::warehouseArea);
            }
            break;
        case EquipmentType::none:
            // Weapons, accessories and the rest also have no worn slot, but only props are sent on
            // to the backpack; the others stay in the warehouse.
            if (config->itemType == ItemType::道具)
                manager->MoveItemEntityToBackpackFreePosition(itemId, stored->itemEntityData, position,
                                                              stored->isRotate, ItemStoreArea::warehouseArea,
                                                              false);
            break;
        default:
            break;
    }
    return true;
}

// ---- warehouse intake ----

bool GameDataStorage::IsCanGetItemToWarehouse(const std::vector<std::pair<int, int>>& itemDict) const {
    if (!warehouseItemGridEntity) return false;
    // Items are placed one after another on this copy, so each takes room from the next. With one
    // free cell, two items of one cell each fit alone but fail together, and the answer is false.
    ItemGridEntity scratch(*warehouseItemGridEntity);
    for (const auto& [itemId, count] : itemDict) {
        if (!FindItemConfig(itemId)) return false;
        // A count of 0 or less asks for no room.
        for (int i = 0; i < count; ++i) {
            PlacableData place = scratch.GetPlaceableData(itemId);
            if (!scratch.IsIndexValid(place.targetPos)) return false;
            auto state = std::make_shared<ItemEntityData>(itemId);
            state->isBringOut = true;
            if (!scratch.AddItem(itemId, place.isRotate, place.targetPos, state, false)) return false;
        }
    }
    return true;
}

std::shared_ptr<ItemStoreData> GameDataStorage::GetItemToWarehouse(int itemId) {
    return GetItemToWarehouse(itemId, ItemEntityData::GetItemOriginalEntityData(itemId));
}

std::shared_ptr<ItemStoreData> GameDataStorage::GetItemToWarehouse(
    int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData) {
    // Null means nothing was stored. Nothing is mailed either, so the caller must act on it, as
    // TryBuyItem does by giving the coins back.
    if (!itemEntityData || !warehouseItemGridEntity || !FindItemConfig(itemId)) return nullptr;
    PlacableData place = warehouseItemGridEntity->GetPlaceableData(itemId);
    if (!warehouseItemGridEntity->IsIndexValid(place.targetPos)) return nullptr;
    if (!warehouseItemGridEntity->AddItem(itemId, place.isRotate, place.targetPos, itemEntityData, false))
        return nullptr;
    // AddItem reports just success, so the stored entry is looked up again by its id and cell.
    return warehouseItemGridEntity->GetItemStoreData(itemId, place.targetPos);
}

void GameDataStorage::GetItemToWarehouse(const std::vector<std::pair<int, int>>& itemDict) {
    // Results are not looked at: an item without room is neither mailed nor reported. Ask
    // IsCanGetItemToWarehouse with the same list first.
    for (const auto& [itemId, count] : itemDict)
        for (int i = 0; i < count; ++i) GetItemToWarehouse(itemId);
}

void GameDataStorage::FlexibleGetItemToWarhouse(const std::vector<int>& itemIds) {
    std::vector<const ItemConfig*> configs;
    for (int itemId : itemIds)
        if (const ItemConfig* config = FindItemConfig(itemId)) configs.push_back(config);
    FlexibleGetItemToWarhouse(configs);
}

void GameDataStorage::FlexibleGetItemToWarhouse(const std::vector<const ItemConfig*>& itemConfigList) {
    std::vector<const ItemConfig*> left;
    // The smaller side decides because an item can be turned: one of 6 by 2 stays in the list, one
    // of 6 by 6 does not.
    for (const ItemConfig* config : itemConfigList) {
        // Wider and taller than the five warehouse columns: no extension can ever make room.
        if (config && std::min(config->width, config->height) > 5) {
            engine::Log::Error("物品无法放入仓库: " + std::to_string(config->itemId));
            continue;
        }
        if (config) left.push_back(config);
    }
    auto* storage = LocalStorage::Instance();
    while (!left.empty()) {
        size_t placed = 0;
        // Stops at the first item without room, so later ones wait even if they would fit, and the
        // given order is kept. The size test must come first, as it guards the access to left.
        while (
            placed < left.size() &&
            warehouseItemGridEntity->TryAddItem(
                left[placed]->itemId, ItemEntityData::GetItemOriginalEntityData(left[placed]->itemId), false))
            ++placed;
        // Drops exactly the items already placed; kept in the list, they would be added a second
        // time after the extension.
        left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(placed));
        if (left.empty()) return;
        // At 1000 extensions, or with no store to count them, the remaining items are given up
        // with a tip.
        if (!storage || storage->basicInformation.realExtensionCount >= 1000) {
            PlayerPrompt::Tip("已达看广告扩容最大次数");
            return;
        }
        // The order matters: the rebuild reads its capacity from the store, so the count goes up
        // first, and the save comes last to include the rebuilt grid. Each round adds one
        // extension, and a large item may need several.
        ++storage->basicInformation.realExtensionCount;
        ReGenerateWarehouseItemGridEntity();
        storage->SaveAllData();
    }
}

bool GameDataStorage::IsCanPlaceItemToWarehouse(
    const std::vector<std::shared_ptr<ItemStoreData>>& itemStoreDatas) const {
    if (!warehouseItemGridEntity) return false;
    ItemGridEntity scratch(*warehouseItemGridEntity);
    for (const auto& entry : itemStoreDatas) {
        const ItemConfig* config = entry ? FindItemConfig(entry->itemId) : nullptr;
        if (!config) return false;
        // The item keeps the rotation it has: one of 3 by 1 lying turned asks for 1 by 3 and is
        // not turned back to fit. IsCanGetItemToWarehouse, in contrast, takes the rotation the
        // grid proposes.
        Vector2Int size = entry->isRotate ? config->Size().Turned() : config->Size();
        Vector2Int position = scratch.GetEmptyPosition(size);
        if (!scratch.IsIndexValid(position)) return false;
        // The trial gets its own copy of the state, so it cannot touch the caller's item.
        auto state = entry->itemEntityData ? std::make_shared<ItemEntityData>(*entry->itemEntityData)
                                           : std::make_shared<ItemEntityData>(entry->itemId);
        scratch.AddItem(entry->itemId, entry->isRotate, position, state, false);
    }
    return true;
}

void GameDataStorage::PlaceItemToWarehouse(
    const std::vector<std::shared_ptr<ItemStoreData>>& itemStoreDatas) {
    for (const auto& entry : itemStoreDatas) {
        const ItemConfig* config = entry ? FindItemConfig(entry->itemId) : nullptr;
        if (!config) return;
        Vector2Int size = entry->isRotate ? config->Size().Turned() : config->Size();
        Vector2Int position = warehouseItemGridEntity->GetEmptyPosition(size);
        // Here the state itself goes in, not a copy, so the stored item carries on with the same
        // durability and flags.
        auto state =
            entry->itemEntityData ? entry->itemEntityData : std::make_shared<ItemEntityData>(entry->itemId);
        // The position is tested before it is used for adding. An item that finds no place goes to
        // the mail instead of being lost.
        if (!warehouseItemGridEntity->IsIndexValid(position) ||
            !warehouseItemGridEntity->AddItem(entry->itemId, entry->isRotate, position, state, false))
            SendItemToEmail(entry->itemId, state);
    }
}

// ---- housekeeping ----

void GameDataStorage::ClearUpWarehouse() {
    if (!warehouseItemGridEntity) return;
    std::vector<std::shared_ptr<ItemEntityData>> known;
    std::vector<std::shared_ptr<ItemEntityData>> unknown;
    for (const auto& entry : warehouseItemGridEntity->itemStoreDatas) {
        if (!entry) continue;
        // Works on copies, so the live entries stay untouched if packing fails halfway.
        auto copy = entry->itemEntityData ? std::make_shared<ItemEntityData>(*entry->itemEntityData)
                                          : std::make_shared<ItemEntityData>(entry->itemId);
        // The id of the grid entry wins over the one in its state, since sorting and packing below
        // read the id from the copy.
        copy->itemId = entry->itemId;
        (FindItemConfig(entry->itemId) ? known : unknown).push_back(copy);
    }
    // A strict order (level, then price, both high first, then id) so equal kinds never swap at random.
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) {
        // Neither lookup is tested for null: only items with a table row were put into known.
        const ItemConfig* x = FindItemConfig(a->itemId);
        const ItemConfig* y = FindItemConfig(b->itemId);
        // Level 3 at price 80 comes before level 2 at price 500, and after level 3 at price 100.
        if (x->level != y->level) return x->level > y->level;
        if (x->price != y->price) return x->price > y->price;
        return a->itemId < b->itemId;
    });
    // Packed on a new grid first: the live warehouse changes only when everything found a place.
    auto packed = BuildWarehouseGrid(WarehouseCapacity());
    for (const auto& state : known)
        if (!packed->TryAddItem(state->itemId, state, false)) {
            PlayerPrompt::Tip("仓库空间不足，无法整理");
            // Leaves the old warehouse in place, and nothing has been mailed yet, so a failed
            // tidy-up changes nothing.
            return;
        }
    warehouseItemGridEntity = packed;
    // Mailed only after the swap; earlier, a failed packing would have left these items both in
    // the warehouse and in the mail.
    for (const auto& state : unknown) SendItemToEmail(state->itemId, state);
    if (!unknown.empty()) PlayerPrompt::Tip("仓库容量不足,部分物品已发送邮件");
}

void GameDataStorage::TransferBackpackItemToWarehouse() {
    if (!backpackItemGridEntity) return;
    bool isMailed = false;
    for (const auto& entry : backpackItemGridEntity->itemStoreDatas) {
        if (!entry) continue;
        auto state =
            entry->itemEntityData ? entry->itemEntityData : std::make_shared<ItemEntityData>(entry->itemId);
        // The old cell and rotation are not passed on; the item gets whatever free place the
        // warehouse offers.
        if (warehouseItemGridEntity && warehouseItemGridEntity->TryAddItem(entry->itemId, state, false))
            continue;
        SendItemToEmail(entry->itemId, state);
        isMailed = true;
    }
    // Emptied after the loop, because the loop walks the very list that this changes.
    backpackItemGridEntity->RemoveAllItem();
    // Entries the tables do not know cannot be removed cell by cell; they were mailed above.
    backpackItemGridEntity->itemStoreDatas.clear();
    // Brings the cells in line with the list that was just cleared.
    backpackItemGridEntity->ReGenerateCellMap();
    if (isMailed) PlayerPrompt::Tip("仓库容量不足,部分物品已发送邮件");
}

// ---- what the save asks of the live inventory ----

std::shared_ptr<ItemGridEntity>* GameDataStorage::SavedGrid(ItemStoreArea area) {
    // Gives the address of the field rather than the grid, so a caller can put a whole new grid in
    // its place. The search grid is not among the saved ones and gives null, as do the worn slots.
    switch (area) {
        case ItemStoreArea::warehouseArea:
            return &warehouseItemGridEntity;
        case ItemStoreArea::backpackArea:
            return &backpackItemGridEntity;
        case ItemStoreArea::safeBoxArea:
            return &safeBoxItemGridEntity;
        case ItemStoreArea::weaponArea:
            return &weaponItemGridEntity;
        case ItemStoreArea::bulletCarrierArea:
            return &bulletCarrierItemGridEntity;
        default:
            return nullptr;
    }
}

// Writing through this pointer bypasses SetEquipment: no backpack rebuild and no event follow.
// After replacing the backpack slot, call ReGenerateSavedGrid for the backpack area.
std::shared_ptr<EquipmentSlot>* GameDataStorage::SavedSlot(EquipmentType equipmentType) {
    switch (equipmentType) {
        case EquipmentType::helmet:
            return &helmetSlot;
        case EquipmentType::armor:
            return &armorSlot;
        case EquipmentType::cuish:
            return &cuishSlot;
        case EquipmentType::backpack:
            return &backpackSlot;
        default:
            return nullptr;
    }
}

// Fits a grid to the size the current progress allows. Sizes come from LocalStorage or, for the
// backpack, from the worn slot, and items without a place go to the mail list, so all of these
// must be in place first. Other areas are ignored.
void GameDataStorage::ReGenerateSavedGrid(ItemStoreArea area) {
    switch (area) {
        case ItemStoreArea::warehouseArea:
            return ReGenerateWarehouseItemGridEntity();
        case ItemStoreArea::backpackArea:
            return ReGenerateBackpackItemGridEntity();
        case ItemStoreArea::safeBoxArea:
            return ReGenerateSafeBoxItemGridEntity();
        case ItemStoreArea::weaponArea:
            return ReGenerateWeaponItemGridEntity();
        case ItemStoreArea::bulletCarrierArea:
            return ReGenerateBulletCarrierItemGridEntity();
        default:
            return;
    }
}
