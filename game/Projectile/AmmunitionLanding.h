// What each of the five throwables does where it lands: the molotov fire, the flash, the grenade on
// the ground and its explosion, the bang snap and the stun. It runs on pooled objects by itself, so a
// thrower that has gone since the release changes nothing.
#pragma once

#include "DataConfig/PropConfig.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class AmmunitionLanding {
  public:
    static constexpr float kEffectLifeTime = 0.44f;
    static constexpr float kGrenadeFuse = 2.0f;
    static constexpr int kGrenadeArmorAttack = 100;
    static constexpr int kBangSnapArmorAttack = 70;
    static constexpr float kStunSeconds = 2.0f;

    // aimedPos: the point the thrower aimed at (the second warning of a grenade names it).
    static void Drop(engine::Ref<engine::GameObject> thrower, AmmunitionType ammunitionType,
                     engine::Vector3 dropPos, engine::Vector3 aimedPos);

    // The pool names of a throwable in flight: its description ("燃烧瓶" ..).
    static const char* FlyingName(AmmunitionType ammunitionType);

  private:
    static void Explode(engine::Ref<engine::GameObject> thrower, engine::Vector3 at, bool isGrenade);
    static void Blast(engine::GameObject* thrower, engine::GameObject* touched, bool isGrenade);
};
