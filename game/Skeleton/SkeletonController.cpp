/*
 * Dresses a skeleton drawn by the renderer on the same object, turning weapon, armor and backpack
 * data into attachments for named slots. The renderer is fetched in Awake, so that must come
 * before any change of slots. The setters go through SetHeroSkeletonSlot, where a failure becomes
 * a warning and the following slots are still set.
 */
#include "Skeleton/SkeletonController.h"

#include <string>

#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SkeletonController::Awake() {
    skeletonRenderer = GetComponent<engine::SkeletonRenderer>();
}

// A missing renderer or skeleton is thrown into the method's own handler, so callers get a log
// line and no exception.
void SkeletonController::SetHeroSkeletonSlot(HeroSkeletonSlotType slot, std::string_view attachmentName) {
    try {
        if (!skeletonRenderer || !skeletonRenderer->GetSkeleton()) throw engine::SkeletonError("no skeleton");
        skeletonRenderer->GetSkeleton()->SetAttachment(SlotName(slot), attachmentName);
    } catch (const std::exception& e) {
        engine::Log::Warning("设置" + std::string(SlotName(slot)) + "为" + std::string(attachmentName) +
                             "失败" + e.what());
    }
}

void SkeletonController::SetWeaponSkeleton(const WeaponPropertyData& weapon) {
    // Either branch sets all three weapon slots, so the previous weapon's parts do not stay beside
    // the new one's.
    if (weapon.weaponType != WeaponType::军刀) {
        SetHeroSkeletonSlot(HeroSkeletonSlotType::sabre, "");
        SetHeroSkeletonSlot(HeroSkeletonSlotType::arm_gun_0, "role/arm_gun");
        SetHeroSkeletonSlot(HeroSkeletonSlotType::gun_1_0, weapon.weaponSkeletonAssetName);
    } else {
        HideGun();
        ShowSabre();
    }
}

void SkeletonController::SetArmorSkeleton(const ArmorPropertyData& armor) {
    SetHeroSkeletonSlot(HeroSkeletonSlotType::clothing_0, armor.bodyarmorAssetName);
    SetHeroSkeletonSlot(HeroSkeletonSlotType::helmet_1, armor.helmetAssetName);
    SetHeroSkeletonSlot(HeroSkeletonSlotType::abdomen_1, armor.abdomenAssetName);
}

void SkeletonController::SetBackpackSkeleton(const BackpackPropertyData& backpack) {
    SetHeroSkeletonSlot(HeroSkeletonSlotType::bag_1, backpack.backpackAssetName);
}

void SkeletonController::HideProp() {
    SetHeroSkeletonSlot(HeroSkeletonSlotType::grenade_0, "");
    SetHeroSkeletonSlot(HeroSkeletonSlotType::syringe, "");
    SetHeroSkeletonSlot(HeroSkeletonSlotType::backplate, "");
    SetHeroSkeletonSlot(HeroSkeletonSlotType::magazine, "");
    // The shield is cleared with the props only when this flag is set; otherwise its slot keeps
    // what it holds.
    if (isHideShield) SetHeroSkeletonSlot(HeroSkeletonSlotType::shield, "");
}

void SkeletonController::ShowSabre() {
    SetHeroSkeletonSlot(HeroSkeletonSlotType::sabre, "role/sabre");
}

void SkeletonController::HideSabre() {
    SetHeroSkeletonSlot(HeroSkeletonSlotType::sabre, "");
}

// Clears the gun together with the arm that holds it, since SetWeaponSkeleton sets the two as a
// pair.
void SkeletonController::HideGun() {
    SetHeroSkeletonSlot(HeroSkeletonSlotType::gun_1_0, "");
    SetHeroSkeletonSlot(HeroSkeletonSlotType::arm_gun_0, "");
}
