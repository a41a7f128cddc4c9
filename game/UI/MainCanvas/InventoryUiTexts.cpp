/*
 * Turns item configs into the texts and requests that tiles and plates show, and reads areas and
 * drop targets from object names and tags. Props and armour keep their details in tables of their
 * own, reached through the item's correlationId; when the manager or a record is missing, the
 * answer is an empty text, false or null. Only HasPicture keeps state between calls.
 */
#include "UI/MainCanvas/InventoryUiTexts.h"

#include <map>

#include "Services/DataConfigManager.h"
#include "Tools/Util/StringSetting.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"

const ItemConfig* InventoryUiTexts::FindItem(int itemId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetItemConfig(itemId) : nullptr;
}

std::string InventoryUiTexts::PlainNumber(float value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals, so 50 arrives as "50.000000" and leaves as "50", and 2.5
    // leaves as "2.5". Zeros are stripped only when there is a point; otherwise "100" would shrink
    // to "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

bool InventoryUiTexts::HasDurabilityBar(const ItemConfig& config) {
    // Tests the item type alone, so it is also true for props whose DurabilityText is empty.
    return config.itemType == ItemType::道具 || config.itemType == ItemType::护甲;
}

std::string InventoryUiTexts::DurabilityText(const ItemConfig& config, const ItemEntityData* data) {
    auto* manager = DataConfigManager::Instance();
    // An item without state data counts as 0, so it reads like "0/50" rather than blank.
    int durability = data ? data->durability : 0;
    if (config.itemType == ItemType::道具) {
        const PropConfig* prop = manager ? manager->GetPropConfig(config.correlationId) : nullptr;
        if (!prop) return "";
        switch (prop->propType) {
            case PropType::治疗:
            case PropType::护甲维修:
            case PropType::止痛药:
            case PropType::手术包:
                // The maximum of a prop comes from its config and is a float, hence PlainNumber:
                // durability 30 with a value of 50 gives "30/50".
                return std::to_string(durability) + "/" + PlainNumber(prop->value);
            default:
                return "";
        }
    }
    if (config.itemType == ItemType::护甲) {
        const ArmorConfig* armor = manager ? manager->GetArmorConfig(config.correlationId) : nullptr;
        if (!armor || armor->armorType != ArmorType::防弹衣) return "";
        // The maximum of body armour comes from the item's own state, not from the config, so two
        // pieces of the same armour can show different maxima.
        return std::to_string(durability) + "/" + std::to_string(data ? data->maxDurability : 0);
    }
    return "";
}

bool InventoryUiTexts::IsRepairableBodyArmour(const ItemConfig& config, int durability, int maxDurability) {
    if (config.itemType != ItemType::护甲) return false;
    auto* manager = DataConfigManager::Instance();
    const ArmorConfig* armor = manager ? manager->GetArmorConfig(config.correlationId) : nullptr;
    // Equal values count as full: 59 of 60 is repairable, 60 of 60 is not.
    return armor && armor->armorType == ArmorType::防弹衣 && durability < maxDurability;
}

ItemInfoDialogRequest InventoryUiTexts::ItemInfo(const ItemConfig& config, engine::RectTransform* target,
                                                 bool isShowRepair, int repairPrice,
                                                 std::function<void()> onRepair) {
    ItemInfoDialogRequest request;
    request.target = target;
    // Half the target's height less 40: a target 200 high gives 60, and one lower than 80 gives a
    // negative offset. Without a target it is 0.
    request.offsetY = target ? target->Size().y / 2.0f - 40.0f : 0.0f;
    request.title = StringSetting::SetStringColorByQuality(config.itemName, config.level);
    request.text = config.description.empty() ? "该物品很神秘，我们暂时未收录其信息。" : config.description;
    request.price = config.price;
    request.isShowPrice = true;
    request.isTitleWrap = false;
    request.isShowRepairBtn = isShowRepair;
    request.repairPrice = repairPrice;
    // The callback is handed on only together with the button; otherwise the one passed in is
    // ignored.
    if (isShowRepair) request.onRepair = std::move(onRepair);
    return request;
}

ItemStoreArea InventoryUiTexts::AreaOfCellName(std::string_view name) {
    constexpr std::string_view clone = "(Clone)";
    // "BackpackCell(Clone)" becomes "BackpackCell". The length test must come first: for a shorter
    // name the unsigned subtraction would wrap and substr would throw. One suffix is removed, so a
    // doubled one matches no area.
    if (name.size() >= clone.size() && name.substr(name.size() - clone.size()) == clone)
        name = name.substr(0, name.size() - clone.size());
    if (name == "SearchCell") return ItemStoreArea::searchArea;
    if (name == "BackpackCell") return ItemStoreArea::backpackArea;
    if (name == "SafeBoxCell") return ItemStoreArea::safeBoxArea;
    if (name == "WeaponCell") return ItemStoreArea::weaponArea;
    if (name == "BulletCarrierCell") return ItemStoreArea::bulletCarrierArea;
    if (name == "WarehouseCell") return ItemStoreArea::warehouseArea;
    return ItemStoreArea::none;
}

engine::GameObject* InventoryUiTexts::TaggedHit(engine::GameObject* hit) {
    // The walk starts at hit itself and climbs through RectTransform parents; an untagged object
    // without a RectTransform ends it with null.
    for (engine::GameObject* o = hit; o;) {
        if (o->tag != "Untagged") return o;
        engine::RectTransform* rect = engine::RectTransform::Of(o);
        engine::RectTransform* parent = rect ? rect->parent() : nullptr;
        o = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool InventoryUiTexts::HasPicture(const std::string& path) {
    // Misses are remembered as well as hits for the life of the program, so a picture that appears
    // after the first lookup of its path is not noticed.
    static std::map<std::string, bool, std::less<>> known;
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    bool isFound = !path.empty() && !engine::Resources::Find(path, {".png"}).empty();
    known.emplace(path, isFound);
    return isFound;
}
