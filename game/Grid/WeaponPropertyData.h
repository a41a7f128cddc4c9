// The summed weapon numbers of one role: a weapon plus its accessories.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataConfig/WeaponConfig.h"

class ItemGridEntity;

class WeaponPropertyData {
  public:
    int weaponId = 0;
    WeaponType weaponType = WeaponType::军刀;  // without a weapon the role fights with the sabre
    int bodyAttack = 0;
    int armorAttack = 0;
    float attackRate = 0.0f;
    AttackType attackType = AttackType::军刀;
    float bulletSize = 0.0f;
    float attackRange = 0.0f;
    float outofRangeAttackBonus = 0.0f;
    float scatteringAngle = 0.0f;
    float headShotRate = 0.0f;
    float headShotAttackBonus = 0.0f;
    float limbsHitRate = 0.0f;
    float limbsHitAttackBonus = 0.0f;
    float attackingMoveSpeedInfluence = 0.0f;
    float runingShotDelay = 0.0f;
    float triggerDelay = 0.0f;
    float standingExtraAttackRange = 0.0f;
    float standingExtraScatteringAngle = 0.0f;
    int clipCapacity = 0;
    float clipCapacityInfluence = 0.0f;
    float basicLoadBulletTime = 0.0f;
    float loadBulletSpeed = 0.0f;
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
