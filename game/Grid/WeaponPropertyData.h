// The summed weapon numbers of one role: a weapon plus its accessories.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataConfig/WeaponConfig.h"
#include "DataConfig/WeaponStats.h"

class ItemGridEntity;

class WeaponPropertyData : public WeaponStats {
  public:
    int weaponId = 0;
    WeaponType weaponType = WeaponType::军刀;  // without a weapon the role fights with the sabre
    AttackType attackType = AttackType::军刀;
    float bulletSize = 0.0f;
    int clipCapacity = 0;
    float clipCapacityInfluence = 0.0f;
    std::string weaponSkeletonAssetName;
    std::string attackAnimationName = "attack_0";
    std::string walkArmAnimationName = "walk_arm0";
    std::string attackSoundSrc;

    WeaponPropertyData() = default;
    // The first weapon of the grid and every accessory in it; no grid gives the empty bundle.
    explicit WeaponPropertyData(const ItemGridEntity* itemGridEntity);
    WeaponPropertyData(int weaponId, const std::vector<int>& accessoryIds);

    void AddWeaponProperty(int weaponId);
    void AddAccessoryProperty(int accessoryId);

    // The clip a role gets: the configured clip plus the clip enlarged by the accessories.
    int RealClipCapacity() const;
};
