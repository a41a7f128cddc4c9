// The armour of one role: body-armour points, hurt discounts, debuff changes and attachments.
#include "Grid/ArmorPropertyData.h"

#include <optional>

#include "Grid/EquipmentSlot.h"
#include "Services/DataConfigManager.h"

namespace {

// Turns worn armour into the numbers and attachment names a role uses. Both constructors end in
// InitializeFromSlots: one passes on the given slots, the other first builds temporary slots from
// plain ids. Each slot is checked for its class and validity, then its row is fetched from the
// armour table; a missing manager or row counts as nothing worn.
const ArmorConfig* FindArmor(int armorId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetArmorConfig(armorId) : nullptr;
}

// The cheap checks come first because IsValidData searches the item table; the null check must
// precede both uses of the slot.
bool IsWorn(const EquipmentSlot* slot, EquipmentType type) {
    return slot && slot->equipmentType == type && slot->IsValidData();
}

}  // namespace

ArmorPropertyData::ArmorPropertyData(const EquipmentSlot* helmetSlot, const EquipmentSlot* armorSlot,
                                     const EquipmentSlot* cuishSlot) {
    InitializeFromSlots(helmetSlot, armorSlot, cuishSlot);
}

ArmorPropertyData::ArmorPropertyData(int helmetId, int armorId, int cuishId) {
    std::optional<EquipmentSlot> slots[3];
    const int ids[3] = {helmetId, armorId, cuishId};
    const EquipmentType types[3] = {EquipmentType::helmet, EquipmentType::armor, EquipmentType::cuish};
    for (int i = 0; i < 3; ++i) {
        const ArmorConfig* armor = FindArmor(ids[i]);
        // An id without an armour row leaves its optional empty, which is passed on as a null
        // slot.
        if (!armor) continue;
        EquipmentSlot slot;
        slot.equipmentType = types[i];
        slot.equipmentId = ids[i];
        slot.isBringOut = false;
        slot.maxEquipmentValue = 0;
        // Only the body slot's value is read as points later; a helmet's armorValue acts as a
        // discount and is read from the table row, so its slot keeps 0. The cast drops any
        // fraction.
        slot.equipmentValue = types[i] == EquipmentType::helmet ? 0 : static_cast<int>(armor->armorValue);
        slots[i] = slot;
        // Summed over the found pieces here because InitializeFromSlots does not touch the debuff
        // influences.
        dizziedPossibilityInfluence += armor->dizziedPossibilityInfluence;
        legFracturePossibilityInfluence += armor->legFracturePossibilityInfluence;
        bleedPossibilityInfluence += armor->bleedPossibilityInfluence;
    }
    // The pointers refer to local optionals, which is fine only because InitializeFromSlots copies
    // what it needs and keeps no pointer.
    InitializeFromSlots(slots[0] ? &*slots[0] : nullptr, slots[1] ? &*slots[1] : nullptr,
                        slots[2] ? &*slots[2] : nullptr);
}

void ArmorPropertyData::InitializeFromSlots(const EquipmentSlot* helmetSlot, const EquipmentSlot* armorSlot,
                                            const EquipmentSlot* cuishSlot) {
    const ArmorConfig* helmet =
        IsWorn(helmetSlot, EquipmentType::helmet) ? FindArmor(helmetSlot->equipmentId) : nullptr;
    if (helmet) {
        // The discount comes from the table row, not from the slot's durability, so a damaged
        // helmet discounts as much as a new one.
        headShotHurtDiscount = helmet->armorValue;
        helmetAssetName = helmet->skeletonAssetName;
    } else {
        helmetAssetName.clear();
    }

    const ArmorConfig* body =
        IsWorn(armorSlot, EquipmentType::armor) ? FindArmor(armorSlot->equipmentId) : nullptr;
    if (body) {
        armorId = body->armorId;
        armorLevel = body->level;
        // Points come from the slot, not the table, so damage carries over: a slot at 30 of 80
        // gives 30 current and 80 maximum.
        maxArmorValue = static_cast<float>(armorSlot->maxEquipmentValue);
        currentArmorValue = static_cast<float>(armorSlot->equipmentValue);
        bodyarmorAssetName = body->skeletonAssetName;
        abdomenAssetName = body->skeletonAssetName2;
    } else {
        bodyarmorAssetName = "role/clothing_0";  // the bare body
        abdomenAssetName.clear();
    }

    const ArmorConfig* cuish =
        IsWorn(cuishSlot, EquipmentType::cuish) ? FindArmor(cuishSlot->equipmentId) : nullptr;
    if (cuish) limbsHitHurtDiscount = cuish->armorValue;
}
