// What the save needs of the live inventory, which lives above it: the grids, worn slots and snapshot
// pool it reads and writes, the rebuilds that follow a load or a level-up, and the tips and notices it
// asks for. The live inventory answers it and is reached through it like a service.
#pragma once

#include <memory>
#include <string>

#include "Grid/EquipmentSlot.h"
#include "Grid/ItemGridEntity.h"
#include "Grid/ItemStoreArea.h"
#include "Save/PlayerDataPool.h"
#include "Tools/Frame/SceneSingleton.h"

class SavedInventory : public SceneSingleton<SavedInventory> {
  public:
    // The saved grid of a grid area (warehouse, backpack, safe box, weapon, bullet carrier); null else.
    virtual std::shared_ptr<ItemGridEntity>* SavedGrid(ItemStoreArea area) = 0;
    // The worn slot of helmet, armor, cuish or backpack; null else.
    virtual std::shared_ptr<EquipmentSlot>* SavedSlot(EquipmentType equipmentType) = 0;
    virtual std::shared_ptr<PlayerDataPool>& SavedPlayerDataPool() = 0;
    // The grid rebuilt at the current capacity with its items put back (what no longer fits is mailed).
    virtual void ReGenerateSavedGrid(ItemStoreArea area) = 0;
};
