// Texts and lookups shared by the tiles and plates: durability texts, the item-information request,
// and the areas named by cell objects and drop targets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "DataConfig/ItemConfig.h"
#include "Grid/ItemEntityData.h"
#include "Grid/ItemStoreArea.h"
#include "UI/ItemInfoDialog/ItemInfoDialogRequest.h"

namespace engine {
class GameObject;
}

class InventoryUiTexts {
  public:
    static const ItemConfig* FindItem(int itemId);
    // Remaining/configured amount of a consumable prop, durability/maximum of body armour, else empty.
    static std::string DurabilityText(const ItemConfig& config, const ItemEntityData* data);
    // Props and armour carry a durability bar.
    static bool HasDurabilityBar(const ItemConfig& config);
    // Body armour that a repair can fill (in the main menu only).
    static bool IsRepairableBodyArmour(const ItemConfig& config, int durability, int maxDurability);
    static ItemInfoDialogRequest ItemInfo(const ItemConfig& config, engine::RectTransform* target,
                                          bool isShowRepair, int repairPrice, std::function<void()> onRepair);
    // A cell's area from its name ("(Clone)" removed); none for other names.
    static ItemStoreArea AreaOfCellName(std::string_view name);
    // The nearest object from hit up its parents that carries a tag; null for none.
    static engine::GameObject* TaggedHit(engine::GameObject* hit);
    static std::string PlainNumber(float value);
    // Whether a packaged picture exists (looked up once per path).
    static bool HasPicture(const std::string& path);
};
