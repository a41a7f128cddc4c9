// Field by field in the saved members' order; a list writes its length first and an absent object a
// marker of its own, so no two different records give the same bytes.
#include "Save/RecordFingerprint.h"

namespace {
// Stands where a length or the first field of an object would be. A length is not negative and a
// widened 32-bit value cannot go this low, so neither can be mistaken for it.
constexpr int64_t absentMark = INT64_MIN;
}

// The length goes first because the text may hold any bytes; without it the end of a name could
// not be told from the field after it.
void RecordFingerprint::Text(const std::string& value) {
    Int(static_cast<int64_t>(value.size()));
    out.append(value);
}

void RecordFingerprint::Slot(const EquipmentSlot& slot) {
    Int(static_cast<int64_t>(slot.equipmentType));
    Int(slot.equipmentId);
    Int(slot.equipmentValue);
    Int(slot.maxEquipmentValue);
    Int(slot.isBringOut);
}

// An absent state is one mark and a present one five values. The mark takes the place of itemId,
// so the two forms differ from their first eight bytes.
void RecordFingerprint::State(const std::shared_ptr<ItemEntityData>& state) {
    if (!state) {
        Int(absentMark);
        return;
    }
    Int(state->itemId);
    Int(state->isBringOut);
    Int(state->durability);
    Int(state->maxDurability);
    Int(state->isTemp);
}

// Each Add must cover every saved field of its record. A field left out would make a change to it
// alone give the same bytes, and the save would skip the file.
void RecordFingerprint::Add(const BasicInformation& record) {
    Text(record.nickName);
    Int(record.silverCoin);
    Int(record.playerLevel);
    Int(record.playerExp);
    Int(record.realExtensionCount);
    Int(record.residueUseExtendSafeBoxGameCount);
}

void RecordFingerprint::Add(const RankedTierData& record) {
    Int(record.tier);
    Int(record.level);
    Int(record.score);
}

// The number of levels is fixed, so no length is needed; the position alone tells which facility a
// value belongs to.
void RecordFingerprint::Add(const FacilityData& record) {
    for (int level :
         {record.serverLevel, record.recruitmentOfficeLevel, record.securityLevel, record.bulletCarrierLevel,
          record.medicalLevel, record.fitnessAreaLevel, record.workbenchLevel,
          record.oceanHeartExhibitionLevel, record.secretHardDiskExhibitionLevel})
        Int(level);
}

void RecordFingerprint::Add(const CollectionDataList& record) {
    Int(static_cast<int64_t>(record.collectionDataList.size()));
    for (const auto& entry : record.collectionDataList) {
        Int(entry.itemId);
        Int(entry.count);
    }
}

void RecordFingerprint::Add(const MainPlayerEquipmentData& record) {
    Slot(record.helmetSlot);
    Slot(record.armorSlot);
    Slot(record.cuishSlot);
    Slot(record.backpackSlot);
}

void RecordFingerprint::Add(const ItemGridEntity& record) {
    Int(record.widthCellCount);
    Int(record.heightCellCount);
    Int(static_cast<int64_t>(record.cellMap.size()));
    // Each column carries its own length, since nothing here requires columns of equal height.
    // Cells take one byte instead of eight: a 10 by 10 grid needs 10 * (8 + 10) = 180 bytes for
    // its columns. This relies on the CellOccupyType values being distinct within one byte.
    for (const auto& column : record.cellMap) {
        Int(static_cast<int64_t>(column.size()));
        for (CellOccupyType cell : column) out.push_back(static_cast<char>(cell));
    }
    Int(static_cast<int64_t>(record.itemStoreDatas.size()));
    for (const auto& item : record.itemStoreDatas) {
        // A null entry still writes its mark, so the bytes after the count match the list's
        // positions and a null differs from a removed item.
        if (!item) {
            Int(absentMark);
            continue;
        }
        Int(item->itemId);
        Int(item->indexX);
        Int(item->indexY);
        Int(item->isRotate);
        Int(item->isSearched);
        Int(item->isAdvancedrop);
        State(item->itemEntityData);
    }
}

void RecordFingerprint::Add(const TaskDataList& record) {
    Int(static_cast<int64_t>(record.taskDataList.size()));
    for (const auto& task : record.taskDataList) {
        Int(task.taskId);
        Int(static_cast<int64_t>(task.taskStatuType));
        Int(task.progress);
    }
}

void RecordFingerprint::Add(const SettingData& record) {
    Int(static_cast<int64_t>(record.warType));
    Int(record.isSolo);
    Int(record.isRanked);
    Int(record.isQuickSearch);
}

void RecordFingerprint::Add(const MailDataList& record) {
    Int(static_cast<int64_t>(record.mailDataList.size()));
    for (const auto& mail : record.mailDataList) {
        // Same rule as for grid items: the mark replaces mailType and the remaining fields are
        // left out.
        if (!mail) {
            Int(absentMark);
            continue;
        }
        Int(static_cast<int64_t>(mail->mailType));
        Int(mail->targetId);
        State(mail->itemEntityData);
        Int(mail->endTime);
    }
}

void RecordFingerprint::Add(const PlayerDataPool& record) {
    // The length before each list keeps neighbours apart: accessories {1, 2} with no props and
    // accessories {1} with prop {2} hold the same ids, but write 2, 1, 2, 0 and 1, 1, 1, 2.
    auto ids = [this](const std::vector<int>& list) {
        Int(static_cast<int64_t>(list.size()));
        for (int id : list) Int(id);
    };
    Int(static_cast<int64_t>(record.playerDatas.size()));
    for (const auto& data : record.playerDatas) {
        if (!data) {
            Int(absentMark);
            continue;
        }
        Text(data->nickName);
        // warType is cast because a braced list in a range-for needs one element type.
        for (int value : {data->levelIndex, static_cast<int>(data->warType), data->tier, data->tierLevel,
                          data->tierScore, data->playerLevel, data->weaponId})
            Int(value);
        ids(data->accessoryIds);
        ids(data->propIds);
        for (int value : {data->armorId, data->helmetId, data->cuishId, data->backpackId}) Int(value);
        ids(data->backpackItemIds);
        ids(data->safeBoxItemIds);
    }
}
