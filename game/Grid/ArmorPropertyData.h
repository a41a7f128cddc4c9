// The armour of one role: body-armour points, hurt discounts of helmet and leg armour,
// debuff-chance changes and the skeleton attachments to show.
#pragma once

#include <string>

class EquipmentSlot;

class ArmorPropertyData {
  public:
    int armorId = 0;
    int armorLevel = 0;
    float maxArmorValue = 0.0f;
    float currentArmorValue = 0.0f;
    float dizziedPossibilityInfluence = 0.0f;
    float legFracturePossibilityInfluence = 0.0f;
    float bleedPossibilityInfluence = 0.0f;
    float headShotHurtDiscount = 0.0f;
    float limbsHitHurtDiscount = 0.0f;
    std::string bodyarmorAssetName;
    std::string abdomenAssetName;
    std::string helmetAssetName;

    ArmorPropertyData() = default;
    // The player's armour from the worn slots; a missing slot counts as empty.
    ArmorPropertyData(const EquipmentSlot* helmetSlot, const EquipmentSlot* armorSlot,
                      const EquipmentSlot* cuishSlot);
    // The armour of an enemy or teammate from three armour ids.
    ArmorPropertyData(int helmetId, int armorId, int cuishId);

    void InitializeFromSlots(const EquipmentSlot* helmetSlot, const EquipmentSlot* armorSlot,
                             const EquipmentSlot* cuishSlot);
};
