/*
 * Dresses the interface's hero figure by putting named attachments into skeleton slots, and turns
 * its head by choosing a moment of a stopped animation. Looks, weapon, armor and backpack all go
 * through SetHeroSkeletonSlot, which logs a failure and carries on, so one bad name does not stop
 * the remaining slots. Head turning depends on the track that OnFirstActive stores; until it is
 * there, angles are ignored.
 */
#include "Skeleton/HeroSkeletonUIController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"

namespace {

using Slot = HeroSkeletonSlotType;

// The body slots in the order the looks set them, and the three looks' attachments.
constexpr std::array<Slot, 10> kBodySlots{Slot::head_0,  Slot::body_0,  Slot::leg_0_1, Slot::leg_0_0,
                                          Slot::leg_1_1, Slot::leg_1_0, Slot::arm_0_0, Slot::arm_0_1,
                                          Slot::arm_1_1, Slot::arm_1_0};
// Each look is matched to kBodySlots by index, so the four arrays must keep the same order. Index
// 2, the slot leg_0_1, gets "role/leg_0_1", "role/leg_2_1" or "role/leg_4_1" depending on the
// look.
constexpr std::array<const char*, 10> kPlayerLook{
    "role/head_0",  "role/body_0",  "role/leg_0_1", "role/leg_0_0", "role/leg_1_1",
    "role/leg_1_0", "role/arm_0_0", "role/arm_0_1", "role/arm_1_1", "role/arm_1_0"};
constexpr std::array<const char*, 10> kEnemyLook{
    "role/head_1",  "role/body_1",  "role/leg_2_1", "role/leg_2_0", "role/leg_3_1",
    "role/leg_3_0", "role/arm_2_0", "role/arm_2_1", "role/arm_3_1", "role/arm_3_0"};
constexpr std::array<const char*, 10> kDummyLook{
    "role/head_2",  "role/body_2",  "role/leg_4_1", "role/leg_4_0", "role/leg_5_1",
    "role/leg_5_0", "role/arm_6_0", "role/arm_6_1", "role/arm_7_1", "role/arm_7_0"};

}  // namespace

void HeroSkeletonUIController::SetHeroSkeletonSlot(HeroSkeletonSlotType slot,
                                                   std::string_view attachmentName) {
    try {
        // Thrown into the handler just below, so a missing skeleton and a refused attachment end
        // in the same warning.
        if (!uiSkeleton || !uiSkeleton->GetSkeleton()) throw engine::SkeletonError("no skeleton");
        uiSkeleton->GetSkeleton()->SetAttachment(SlotName(slot), attachmentName);
    } catch (const std::exception& e) {
        engine::Log::Warning("设置" + std::string(SlotName(slot)) + "为" + std::string(attachmentName) +
                             "失败" + e.what());
    }
}

void HeroSkeletonUIController::SetWeaponSkeleton(const WeaponPropertyData& weapon) {
    // Both branches write the same three slots, so changing between a gun and a sabre leaves
    // nothing of the previous weapon in them.
    if (weapon.weaponType != WeaponType::军刀) {
        SetHeroSkeletonSlot(Slot::sabre, "");
        SetHeroSkeletonSlot(Slot::arm_gun_0, "role/arm_gun");
        SetHeroSkeletonSlot(Slot::gun_1_0, weapon.weaponSkeletonAssetName);
    } else {
        SetHeroSkeletonSlot(Slot::gun_1_0, "");
        SetHeroSkeletonSlot(Slot::arm_gun_0, "");
        SetHeroSkeletonSlot(Slot::sabre, "role/sabre");
    }
}

void HeroSkeletonUIController::SetArmorSkeleton(const ArmorPropertyData& armor) {
    SetHeroSkeletonSlot(Slot::clothing_0, armor.bodyarmorAssetName);
    SetHeroSkeletonSlot(Slot::helmet_1, armor.helmetAssetName);
    SetHeroSkeletonSlot(Slot::abdomen_1, armor.abdomenAssetName);
}

void HeroSkeletonUIController::SetBackpackSkeleton(const BackpackPropertyData& backpack) {
    SetHeroSkeletonSlot(Slot::bag_1, backpack.backpackAssetName);
}

void HeroSkeletonUIController::HideProp() {
    SetHeroSkeletonSlot(Slot::grenade_0, "");
    SetHeroSkeletonSlot(Slot::syringe, "");
    SetHeroSkeletonSlot(Slot::backplate, "");
    SetHeroSkeletonSlot(Slot::magazine, "");
}

void HeroSkeletonUIController::SetMainPlayerAppearance() {
    for (size_t i = 0; i < kBodySlots.size(); ++i) SetHeroSkeletonSlot(kBodySlots[i], kPlayerLook[i]);
    SetHeroSkeletonSlot(Slot::shield, "");
}

void HeroSkeletonUIController::SetEnemyAppearance() {
    for (size_t i = 0; i < kBodySlots.size(); ++i) SetHeroSkeletonSlot(kBodySlots[i], kEnemyLook[i]);
    SetHeroSkeletonSlot(Slot::shield, "");
}

// Leaves the shield slot as it is, unlike the other two looks.
void HeroSkeletonUIController::SetDummyAppearance() {
    for (size_t i = 0; i < kBodySlots.size(); ++i) SetHeroSkeletonSlot(kBodySlots[i], kDummyLook[i]);
}

void HeroSkeletonUIController::OnFirstActive() {
    try {
        if (!uiSkeleton || !uiSkeleton->GetAnimationState()) throw engine::SkeletonError("no skeleton");
        headAngleTrack = uiSkeleton->GetAnimationState()->SetAnimation(2, "angle", false);
        if (headAngleTrack) {
            // With its time scale at zero the track does not advance by itself, so trackTime alone
            // picks the head's pose. The starting 0.5 is what HeadTrackTime gives for angle 0.
            headAngleTrack->timeScale = 0.0f;
            headAngleTrack->trackTime = 0.5f;
        }
    } catch (const std::exception& e) {
        // Cleared so that SetHeadAngle does nothing after a failure.
        headAngleTrack = nullptr;
        engine::Log::Warning(std::string("调整Head角度失败") + e.what());
    }
}

// Mirrors angles beyond the vertical, then scales: 120 becomes 60 and gives 150 / 180 = 0.83,
// while -135 becomes -45 and gives 0.25. The clamp matters only for input outside -270..270, which
// is still out of range after folding.
float HeroSkeletonUIController::HeadTrackTime(float a) {
    if (a > 90.0f)
        a = 180.0f - a;
    else if (a < -90.0f)
        a = -(a + 180.0f);
    return std::clamp((a + 90.0f) / 180.0f, 0.0f, 1.0f);
}

void HeroSkeletonUIController::SetHeadAngle(float targetAngle) {
    if (!headAngleTrack) return;
    headAngleTrack->trackTime = HeadTrackTime(targetAngle);
}

void HeroSkeletonUIController::RotateHeadTowards(engine::Vector2 direction) {
    // atan2 gives radians, converted here to degrees from -180 to 180. Pointing left, (-1, 0),
    // gives 180, which folds to 0 and so to the same pose as pointing right.
    SetHeadAngle(std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f);
}
