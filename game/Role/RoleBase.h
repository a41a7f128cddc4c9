// Base of the three role kinds: equips weapon and armour into the role's numbers, receives every
// hit, and decides what being downed and dead for good mean.
#pragma once

#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "engine/core/Component.h"

class RoleProperty;
class RoleController;
class SkeletonController;
class WeaponPropertyData;
class ArmorPropertyData;

class RoleBase : public engine::Component {
  public:
    // Found on the role's own object when the component wakes.
    RoleProperty* roleProperty = nullptr;
    RoleController* roleController = nullptr;
    SkeletonController* skeletonController = nullptr;

    void Awake() override;

    virtual DamageResult TakeDamage(const AttackInfo& attackInfo);
    virtual void OnDead();
    virtual void OnDeadEntirely();
    // The event at the end of the downed animation.
    virtual void CompleteDieAnimation() {}

    void UseWeapon(const WeaponPropertyData& weaponPropertyData);
    void UseArmor(const ArmorPropertyData& armorPropertyData);
    void SetBulletLevel(int bulletLevel);

    // "MainPlayer", "Teammate" or "Enemy", for dump-state.
    virtual const char* KindName() const = 0;

  protected:
    RoleBase() = default;
    RoleBase(const RoleBase& other) : Component(other) {}
};
