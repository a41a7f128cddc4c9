// The raid's bullet bill: one record per weapon and bullet level, in order of first use, and the
// text the bill dialog shows.
#pragma once

#include <string>
#include <vector>

#include "Save/UsedBulletRecord.h"

class UsedBulletRecordDict {
  public:
    std::vector<UsedBulletRecord> usedBulletRecordList;

    void AddUsedBullet(int weaponId, int bulletLevel);
    // "本局共消耗：" and "count*weaponName" + level + "级子弹" per record with a weapon record.
    std::string GetSettlementText() const;
};
