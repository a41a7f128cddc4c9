// Change tracking of the save records: every saved field written flat into a byte string, with no JSON
// and no allocation beyond the string. Equal strings mean equal records, so a save writes exactly the
// files whose record differs from what was last written or read. (Records are plain public fields
// changed in place all over the game, so flags set by mutators could miss a change; this cannot.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Grid/ItemGridEntity.h"
#include "Save/BasicInformation.h"
#include "Save/CollectionDataList.h"
#include "Save/FacilityData.h"
#include "Save/MailDataList.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/PlayerDataPool.h"
#include "Save/RankedTierData.h"
#include "Save/SettingData.h"
#include "Save/TaskDataList.h"

class RecordFingerprint {
  public:
    explicit RecordFingerprint(std::string& out) : out(out) { out.clear(); }

    void Add(const BasicInformation& record);
    void Add(const RankedTierData& record);
    void Add(const FacilityData& record);
    void Add(const CollectionDataList& record);
    void Add(const MainPlayerEquipmentData& record);
    void Add(const ItemGridEntity& record);
    void Add(const TaskDataList& record);
    void Add(const SettingData& record);
    void Add(const MailDataList& record);
    void Add(const PlayerDataPool& record);

    template <class T>
    static std::string Of(const T& record) {
        std::string text;
        RecordFingerprint(text).Add(record);
        return text;
    }

  private:
    std::string& out;

    void Int(int64_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof(value)); }
    void Text(const std::string& value);
    void Slot(const EquipmentSlot& slot);
    void State(const std::shared_ptr<ItemEntityData>& state);
};
