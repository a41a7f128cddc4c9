// A role's look in the world: which attachment each gear slot of its skeleton shows.
#pragma once

#include <string_view>

#include "Skeleton/HeroSkeletonSlotType.h"
#include "engine/core/Component.h"

namespace engine {
class SkeletonRenderer;
}
class WeaponPropertyData;
class ArmorPropertyData;
class BackpackPropertyData;

class SkeletonController : public engine::ComponentOf<SkeletonController> {
  public:
    engine::SkeletonRenderer* skeletonRenderer = nullptr;  // found when the component wakes
    bool isHideShield = true;

    void Awake() override;

    // An empty name clears the slot; a failure of the runtime is a warning and changes nothing.
    void SetHeroSkeletonSlot(HeroSkeletonSlotType slot, std::string_view attachmentName);
    void SetWeaponSkeleton(const WeaponPropertyData& weaponPropertyData);
    void SetArmorSkeleton(const ArmorPropertyData& armorPropertyData);
    void SetBackpackSkeleton(const BackpackPropertyData& backpackPropertyData);
    void HideProp();
    void ShowSabre();
    void HideSabre();
    void HideGun();
    // An in-world body comes with its skeleton data: these change nothing.
    void SetMainPlayerAppearance() {}
    void SetEnemyAppearance() {}
    void SetDummyAppearance() {}
};
