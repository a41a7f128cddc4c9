/*
 * Shoot stores the shot, places and turns the object and resets the distance, which each fixed
 * step then adds to until the range is used up.
 */
#include "scene/BulletStandIn.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BulletStandIn::Shoot(const BulletShot& shot) {
    lastShot = shot;
    flown = 0.0f;
    transform()->SetPosition(shot.startPos);
    transform()->SetRotation(std::atan2(shot.direction.y, shot.direction.x) * 180.0f / 3.14159265f);
}

void BulletStandIn::FixedUpdate() {
    float step = speed * engine::Time::fixedDeltaTime();
    transform()->Translate(lastShot.direction * step);
    // Counts speed times time, so it matches the real path when direction has length 1.
    flown += step;
    if (flown >= lastShot.range) gameObject()->SetActive(false);
}
