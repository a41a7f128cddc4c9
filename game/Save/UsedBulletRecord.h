// One line of the raid's bullet bill: shots of one weapon at one bullet level.
#pragma once

class UsedBulletRecord {
  public:
    int weaponId = 0;
    int bulletLevel = 0;
    int count = 0;
};
