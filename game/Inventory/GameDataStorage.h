// The player's live inventory for the whole run: the four worn slots and the seven item grids, the
// builders that size each grid to the player's progress, and the economy that moves coins and items.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "DataConfig/ItemConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/WarType.h"
#include "Grid/EquipmentSlot.h"
#include "Grid/ItemGridEntity.h"
#include "Grid/ItemStoreArea.h"
#include "Save/PlayerData.h"
#include "Save/PlayerDataPool.h"
#include "Save/SavedInventory.h"

// It answers the save's SavedInventory, and is reached through it.
class GameDataStorage : public engine::ComponentOf<GameDataStorage, SavedInventory> {
  public:
    static GameDataStorage* Instance() { return static_cast<GameDataStorage*>(SavedInventory::Instance()); }

    static constexpr int repairPricePerDurability = 20;

    // Views and callers hold these only while they work: a rebuild or a slot change replaces the object.
    std::shared_ptr<EquipmentSlot> helmetSlot;
    std::shared_ptr<EquipmentSlot> armorSlot;
    std::shared_ptr<EquipmentSlot> cuishSlot;
    std::shared_ptr<EquipmentSlot> backpackSlot;
    std::shared_ptr<ItemGridEntity> searchItemGridEntity = std::make_shared<ItemGridEntity>(4, 5);
    std::shared_ptr<ItemGridEntity> weaponItemGridEntity = std::make_shared<ItemGridEntity>(5, 4);
    std::shared_ptr<ItemGridEntity> bulletCarrierItemGridEntity = std::make_shared<ItemGridEntity>(5, 2);
    std::shared_ptr<ItemGridEntity> safeBoxItemGridEntity = std::make_shared<ItemGridEntity>(3, 4);
    std::shared_ptr<ItemGridEntity> backpackItemGridEntity = std::make_shared<ItemGridEntity>(5, 5);
    std::shared_ptr<ItemGridEntity> warehouseItemGridEntity = std::make_shared<ItemGridEntity>(5, 10);
    std::shared_ptr<ItemGridEntity> teammateBackpackItemGridEntity = std::make_shared<ItemGridEntity>(4, 7);
    std::shared_ptr<PlayerDataPool> playerDataPool;

    // The live grid of a grid area; null for slot areas and none.
    std::shared_ptr<ItemGridEntity> GetItemGridEntity(ItemStoreArea area) const;
    // The live slot of a worn kind (armor, helmet, cuish, backpack); null otherwise.
    std::shared_ptr<EquipmentSlot> GetEquipmentSlot(EquipmentType equipmentType) const;

    // Builders: a new empty grid at the current capacity, cells beyond it locked.
    void GenerateWarehouseItemGridEntity();
    void GenerateSafeBoxItemGridEntity();
    void GenerateWeaponItemGridEntity();
    void GenerateBulletCarrierItemGridEntity();
    void GenerateBackpackItemGridEntity();

    // Rebuilders: the new grid at the current capacity with the old items put back at their places;
    // what no longer fits is mailed, so nothing is lost.
    void ReGenerateWarehouseItemGridEntity();
    void ReGenerateSafeBoxItemGridEntity();
    void ReGenerateWeaponItemGridEntity();
    void ReGenerateBulletCarrierItemGridEntity();
    void ReGenerateBackpackItemGridEntity();

    // armor, helmet, cuish, backpack get a new slot made from the state (empty for null); others do nothing.
    void SetEquipment(EquipmentType equipmentType, const std::shared_ptr<ItemEntityData>& itemEntityData);
    // A 30-day mail holding the item's own state; saved with the next full save.
    void SendItemToEmail(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData);

    float GetAllItemWeight() const;
    std::vector<std::pair<AmmunitionType, int>> GetAmmunitionTypeCountDict() const;
    int GetNotBringOutItemTotalPrice() const;
    std::vector<int> GetNotBringOutItemIdList() const;
    void SetAllItemBringOut();
    float GetEquipmentAverageLevel() const;
    // The loadout as the game server keeps it, for the raid of that difficulty and level.
    PlayerData GetCurrentPlayerData(WarType warType, int levelIndex) const;
    bool IsCanUpLoadPlayerData(WarType warType) const;

    // Consumption in a raid: bullet carrier first, then the safe box; lowest level, partly used first.
    void UseRecoverValue(int useRecoverValue);
    void UseOperationCount(int useOperationCount);
    void UseArmorRepairValue(int useArmorRepairValue);
    void UseRelievePainCount(int useRelievePainCount);
    void RemoveDurability0Prop(ItemGridEntity& itemGridEntity);

    // Coins. None of these saves; the callers decide when to write.
    void SellItem(const std::shared_ptr<ItemEntityData>& itemEntityData);
    int GetItemRepairPrice(const std::shared_ptr<ItemEntityData>& itemEntityData) const;
    bool TryBuyItem(int itemId);

    // Warehouse intake.
    bool IsCanGetItemToWarehouse(const std::vector<std::pair<int, int>>& itemDict) const;
    std::shared_ptr<ItemStoreData> GetItemToWarehouse(int itemId);
    std::shared_ptr<ItemStoreData> GetItemToWarehouse(int itemId,
                                                      const std::shared_ptr<ItemEntityData>& itemEntityData);
    void GetItemToWarehouse(const std::vector<std::pair<int, int>>& itemDict);
    void FlexibleGetItemToWarhouse(const std::vector<int>& itemIds);
    void FlexibleGetItemToWarhouse(const std::vector<const ItemConfig*>& itemConfigList);
    bool IsCanPlaceItemToWarehouse(const std::vector<std::shared_ptr<ItemStoreData>>& itemStoreDatas) const;
    void PlaceItemToWarehouse(const std::vector<std::shared_ptr<ItemStoreData>>& itemStoreDatas);

    // Warehouse housekeeping.
    void ClearUpWarehouse();
    void TransferBackpackItemToWarehouse();

    // Where an item goes when its place is gone: the first free warehouse place, else the mail.
    void StoreInWarehouseOrMail(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData);

    // What the save reads, writes and asks for.
    std::shared_ptr<ItemGridEntity>* SavedGrid(ItemStoreArea area) override;
    std::shared_ptr<EquipmentSlot>* SavedSlot(EquipmentType equipmentType) override;
    std::shared_ptr<PlayerDataPool>& SavedPlayerDataPool() override { return playerDataPool; }
    void ReGenerateSavedGrid(ItemStoreArea area) override;

  private:
    // `gridName` names the grid in the warnings about items mailed or left out.
    void ReGenerate(std::shared_ptr<ItemGridEntity>& field, void (GameDataStorage::*build)(),
                    bool isSortFirst, bool isShowBackpackTip, const char* gridName);
    void UsePropAmount(int amount, PropType propType, bool isFullAgainstMax, const char* missingLog);
    std::shared_ptr<ItemStoreData> ChooseProp(const ItemGridEntity& grid, PropType propType,
                                              bool isFullAgainstMax) const;
};
