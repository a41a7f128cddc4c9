// The hero figure of the menus: the interface figure that also wears body parts and turns its head.
#pragma once

#include <string_view>

#include "Skeleton/HeroSkeletonSlotType.h"
#include "Skeleton/SkeletonUIController.h"
#include "engine/core/MathTypes.h"

namespace engine {
class TrackEntry;
}
class WeaponPropertyData;
class ArmorPropertyData;
class BackpackPropertyData;

class HeroSkeletonUIController : public engine::ComponentOf<HeroSkeletonUIController, SkeletonUIController> {
  public:
    engine::TrackEntry* headAngleTrack = nullptr;

    void SetHeroSkeletonSlot(HeroSkeletonSlotType slot, std::string_view attachmentName);
    void SetWeaponSkeleton(const WeaponPropertyData& weaponPropertyData);
    void SetArmorSkeleton(const ArmorPropertyData& armorPropertyData);
    void SetBackpackSkeleton(const BackpackPropertyData& backpackPropertyData);
    // Never touches the shield.
    void HideProp();
    void SetMainPlayerAppearance();
    void SetEnemyAppearance();
    void SetDummyAppearance();

    void RotateHeadTowards(engine::Vector2 direction);
    void SetHeadAngle(float targetAngle);
    // Track time for a head angle: the left half folds onto the right, -90..90 maps to 0..1.
    static float HeadTrackTime(float angle);

  protected:
    void OnFirstActive() override;
};
