// The operation a pooled bullet offers its shooter; the bullet component of the pool "子弹" has it.
#pragma once

#include "Weapon/Bullet/BulletShot.h"

class IBulletBase {
  public:
    virtual ~IBulletBase() = default;
    virtual void Shoot(const BulletShot& shot) = 0;
};
