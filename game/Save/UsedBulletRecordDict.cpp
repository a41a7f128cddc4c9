// Counting paid shots and writing the bill.
#include "Save/UsedBulletRecordDict.h"

#include "Services/DataConfigManager.h"

// Counts shots per pair of weapon and bullet level and turns the counts into one line of text. A
// shot first looks for its pair in the list and raises that count; only a new pair adds a record,
// which starts at 1.
void UsedBulletRecordDict::AddUsedBullet(int weaponId, int bulletLevel) {
    for (auto& record : usedBulletRecordList)
        if (record.weaponId == weaponId && record.bulletLevel == bulletLevel) {
            ++record.count;
            return;
        }
    usedBulletRecordList.push_back({weaponId, bulletLevel, 1});
}

std::string UsedBulletRecordDict::GetSettlementText() const {
    std::string text = "本局共消耗：";
    auto* config = DataConfigManager::Instance();
    for (size_t i = 0; i < usedBulletRecordList.size(); ++i) {
        const auto& record = usedBulletRecordList[i];
        // Without a config manager no record finds its weapon, and the text is just the opening
        // words.
        const WeaponConfig* weapon = config ? config->GetWeaponConfig(record.weaponId) : nullptr;
        if (!weapon) continue;
        if (i > 0) text += ",";
        text += std::to_string(record.count) + "*" + weapon->weaponName + std::to_string(record.bulletLevel) +
                "级子弹";
    }
    return text;
}
