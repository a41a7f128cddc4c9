// Bullet-level columns of a weapon row.
#include "DataConfig/WeaponConfig.h"

// Picks the column of a weapon row that belongs to a bullet level, since the levels are stored as
// separate members. Each lookup has its own answer for a level without a column: price 0, the
// level 1 image, or one pellet.
int32_t WeaponConfig::GetBulletPrice(int32_t level) const {
    switch (level) {
        case 2:
            return lv2BulletPrice;
        case 3:
            return lv3BulletPrice;
        case 4:
            return lv4BulletPrice;
        case 5:
            return lv5BulletPrice;
        case 6:
            return lv6BulletPrice;
        default:
            return 0;
    }
}

// Returns a reference into this config, not a copy, so it must not outlive the WeaponConfig or be
// kept across a change to it.
const std::string& WeaponConfig::GetBulletImageSrc(int32_t level) const {
    switch (level) {
        case 2:
            return lv2BulletImageSrc;
        case 3:
            return lv3BulletImageSrc;
        case 4:
            return lv4BulletImageSrc;
        case 5:
            return lv5BulletImageSrc;
        case 6:
            return lv6BulletImageSrc;
        case 7:
            return lv7BulletImageSrc;
        default:
            return lv1BulletImageSrc;
    }
}

// Starts at 1, so a level outside 1 to 7 fires a single pellet.
int32_t WeaponConfig::GetBulletPelletCount(int32_t level) const {
    int32_t count = 1;
    switch (level) {
        case 1:
            count = lv1BulletPelletCount;
            break;
        case 2:
            count = lv2BulletPelletCount;
            break;
        case 3:
            count = lv3BulletPelletCount;
            break;
        case 4:
            count = lv4BulletPelletCount;
            break;
        case 5:
            count = lv5BulletPelletCount;
            break;
        case 6:
            count = lv6BulletPelletCount;
            break;
        case 7:
            count = lv7BulletPelletCount;
            break;
        default:
            break;
    }
    // Columns default to 0, so an unfilled one must still mean one pellet: 0 gives 1, 1 gives 1
    // and 8 gives 8. Negative numbers also give 1.
    return count <= 1 ? 1 : count;
}
