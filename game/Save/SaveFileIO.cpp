// Reading and writing one enciphered save file: field order, cipher, atomic write, and recovery
// from a damaged file (its .bak, else the default record) so a bad file never stops the start-up.
#include "Save/SaveFileIO.h"

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <exception>
#include <map>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"

namespace {

// Field orders of every saved record. An object is ordered by the list that names most of its members;
// members no list names follow in alphabetical order.
const std::vector<std::vector<std::string>>& RecordFieldOrders() {
    static const std::vector<std::vector<std::string>> orders{
        {"nickName", "silverCoin", "playerLevel", "playerExp", "realExtensionCount",
         "residueUseExtendSafeBoxGameCount"},
        {"tier", "level", "score"},
        {"serverLevel", "recruitmentOfficeLevel", "securityLevel", "bulletCarrierLevel", "medicalLevel",
         "fitnessAreaLevel", "workbenchLevel", "oceanHeartExhibitionLevel", "secretHardDiskExhibitionLevel"},
        {"collectionDataList"},
        {"itemId", "count"},
        {"helmetSlot", "armorSlot", "cuishSlot", "backpackSlot"},
        {"equipmentType", "equipmentId", "equipmentValue", "maxEquipmentValue", "isBringOut"},
        {"widthCellCount", "heightCellCount", "cellMap", "itemStoreDatas"},
        {"itemId", "indexX", "indexY", "isRotate", "isSearched", "isAdvancedrop", "itemEntityData"},
        {"itemId", "isBringOut", "durability", "maxDurability", "isTemp"},
        {"taskDataList"},
        {"taskId", "taskStatuType", "progress"},
        {"warType", "isSolo", "isRanked", "isQuickSearch"},
        {"mailDataList"},
        {"mailType", "targetId", "itemEntityData", "endTime"},
        {"playerDatas"},
        {"nickName", "levelIndex", "warType", "tier", "tierLevel", "tierScore", "playerLevel", "weaponId",
         "accessoryIds", "propIds", "armorId", "helmetId", "cuishId", "backpackId", "backpackItemIds",
         "safeBoxItemIds"},
        {"basicInformation", "rankedTierData", "facilityData", "collectionDataList",
         "mainPlayerEquipmentData", "warehouseItemGridEntity", "backpackItemGridEntity",
         "safeBoxItemGridEntity", "weaponItemGridEntity", "bulletCarrierItemGridEntity", "taskDataList",
         "mailDataList"},
    };
    return orders;
}

const std::vector<std::string>* BestOrderFor(const nlohmann::json& object) {
    const std::vector<std::string>* best = nullptr;
    size_t bestMatches = 0;
    for (const auto& order : RecordFieldOrders()) {
        size_t matches = 0;
        for (const auto& key : order)
            if (object.contains(key)) ++matches;
        // A full match wins over a longer list that only shares some names.
        bool isFull = matches == object.size();
        bool isBestFull = best && bestMatches == object.size();
        if (matches > bestMatches || (matches == bestMatches && matches > 0 && isFull && !isBestFull)) {
            best = &order;
            bestMatches = matches;
        }
    }
    return best;
}

std::vector<std::string>& DamagedFiles() {
    static std::vector<std::string> files;
    return files;
}

bool IsSameKind(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

}  // namespace

nlohmann::ordered_json SaveFileIO::InDeclarationOrder(const nlohmann::json& value) {
    if (value.is_array()) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(InDeclarationOrder(element));
        return array;
    }
    if (!value.is_object()) return nlohmann::ordered_json(value);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (const auto* order = BestOrderFor(value))
        for (const auto& key : *order)
            if (auto it = value.find(key); it != value.end()) object[key] = InDeclarationOrder(*it);
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!object.contains(it.key())) object[it.key()] = InDeclarationOrder(it.value());
    return object;
}

namespace {

// The order of an object's members, looked up once per distinct member set (grids repeat the same few).
const std::vector<std::string>* CachedOrderFor(const nlohmann::json& object) {
    static std::map<std::string, const std::vector<std::string>*> cache;
    std::string signature;
    for (auto it = object.begin(); it != object.end(); ++it) {
        signature += it.key();
        signature += '\n';
    }
    auto found = cache.find(signature);
    if (found != cache.end()) return found->second;
    const std::vector<std::string>* order = BestOrderFor(object);
    cache.emplace(std::move(signature), order);
    return order;
}

void AppendCompact(const nlohmann::json& value, std::string& out) {
    if (value.is_array()) {
        out += '[';
        bool isFirst = true;
        for (const auto& element : value) {
            if (!isFirst) out += ',';
            isFirst = false;
            AppendCompact(element, out);
        }
        out += ']';
        return;
    }
    if (value.is_boolean()) {
        out += value.get<bool>() ? "true" : "false";
        return;
    }
    if (value.is_number_integer()) {
        out += value.is_number_unsigned() ? std::to_string(value.get<uint64_t>())
                                          : std::to_string(value.get<int64_t>());
        return;
    }
    if (!value.is_object()) {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '{';
    bool isFirst = true;
    auto member = [&](const std::string& key, const nlohmann::json& element) {
        if (!isFirst) out += ',';
        isFirst = false;
        // Field names are plain identifiers; only a foreign member may need escaping.
        bool isPlain = std::all_of(key.begin(), key.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        if (isPlain)
            out.append(1, '"').append(key).append(1, '"');
        else
            out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ':';
        AppendCompact(element, out);
    };
    const std::vector<std::string>* order = CachedOrderFor(value);
    if (order)
        for (const auto& key : *order)
            if (auto it = value.find(key); it != value.end()) member(key, *it);
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!order || std::find(order->begin(), order->end(), it.key()) == order->end())
            member(it.key(), it.value());
    out += '}';
}

}  // namespace

std::string SaveFileIO::ToCompactText(const nlohmann::json& record) {
    std::string out;
    ToCompactText(record, out);
    return out;
}

void SaveFileIO::ToCompactText(const nlohmann::json& record, std::string& out) {
    out.clear();
    AppendCompact(record, out);
}

namespace {

void AppendInt(std::string& out, int64_t value) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    out.append(buffer, static_cast<size_t>(end - buffer));
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

}  // namespace

std::string SaveFileIO::GridToCompactText(const ItemGridEntity& grid) {
    std::string out;
    GridToCompactText(grid, out);
    return out;
}

void SaveFileIO::GridToCompactText(const ItemGridEntity& grid, std::string& out) {
    out.clear();
    size_t cells = 0;
    for (const auto& column : grid.cellMap) cells += column.size();
    out.reserve(64 + grid.itemStoreDatas.size() * 200 + grid.cellMap.size() * 4 + cells * 2);
    out += "{\"widthCellCount\":";
    AppendInt(out, grid.widthCellCount);
    out += ",\"heightCellCount\":";
    AppendInt(out, grid.heightCellCount);
    out += ",\"cellMap\":[";
    for (size_t x = 0; x < grid.cellMap.size(); ++x) {
        if (x > 0) out += ',';
        out += '[';
        const auto& column = grid.cellMap[x];
        for (size_t y = 0; y < column.size(); ++y) {
            if (y > 0) out += ',';
            AppendInt(out, static_cast<int64_t>(column[y]));
        }
        out += ']';
    }
    out += "],\"itemStoreDatas\":[";
    for (size_t i = 0; i < grid.itemStoreDatas.size(); ++i) {
        if (i > 0) out += ',';
        const auto& item = grid.itemStoreDatas[i];
        if (!item) {
            out += "null";
            continue;
        }
        out += "{\"itemId\":";
        AppendInt(out, item->itemId);
        out += ",\"indexX\":";
        AppendInt(out, item->indexX);
        out += ",\"indexY\":";
        AppendInt(out, item->indexY);
        out += ",\"isRotate\":";
        AppendBool(out, item->isRotate);
        out += ",\"isSearched\":";
        AppendBool(out, item->isSearched);
        out += ",\"isAdvancedrop\":";
        AppendBool(out, item->isAdvancedrop);
        out += ",\"itemEntityData\":";
        const auto& state = item->itemEntityData;
        if (!state) {
            out += "null}";
            continue;
        }
        out += "{\"itemId\":";
        AppendInt(out, state->itemId);
        out += ",\"isBringOut\":";
        AppendBool(out, state->isBringOut);
        out += ",\"durability\":";
        AppendInt(out, state->durability);
        out += ",\"maxDurability\":";
        AppendInt(out, state->maxDurability);
        out += ",\"isTemp\":";
        AppendBool(out, state->isTemp);
        out += "}}";
    }
    out += "]}";
}

std::string SaveFileIO::ToIndentedText(const nlohmann::json& record) {
    return InDeclarationOrder(record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool SaveFileIO::WriteRecord(std::string_view fileName, const nlohmann::json& record) {
    return WriteText(fileName, ToCompactText(record));
}

bool SaveFileIO::WriteText(std::string_view fileName, const std::string& compactText) {
    std::string cipherText = AesEncryption::Encrypt(compactText);
    if (engine::DataFolder::WriteText(fileName, cipherText)) return true;
    engine::Log::Error("存档写入失败: " + std::string(fileName));
    return false;
}

bool SaveFileIO::TryDecode(const std::string& text,
                           const std::function<bool(const nlohmann::json&, std::string&)>& accept,
                           nlohmann::json& out, bool& isNull, bool& isDeciphered, std::string& error) {
    isNull = false;
    isDeciphered = false;
    try {
        std::string plainText = AesEncryption::Decrypt(text);
        // A wrong key still passes the padding check now and then; its text is no JSON value then.
        size_t first = plainText.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || (plainText[first] != '{' && plainText[first] != '[' &&
                                           plainText.compare(first, 4, "null") != 0)) {
            error = "cannot be deciphered";
            return false;
        }
        isDeciphered = true;
        auto json = engine::JsonText::Parse(plainText, &error);
        if (!json) return false;
        if (json->is_null()) {
            isNull = true;
            return true;
        }
        error = "not this record";
        if (!accept(*json, error)) return false;
        out = std::move(*json);
        return true;
    } catch (const CipherError& e) {
        error = std::string("cannot be deciphered: ") + e.what();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    return false;
}

SaveReadResult SaveFileIO::ReadRecord(
    std::string_view fileName, const std::function<bool(const nlohmann::json&, std::string&)>& accept) {
    SaveReadResult result;
    engine::FileReadError readError = engine::FileReadError::none;
    auto text = engine::DataFolder::ReadText(fileName, &readError);
    if (readError == engine::FileReadError::denied) {
        result.status = SaveReadStatus::unreadable;
        result.isPresent = true;
        result.error = "permission denied";
        return result;
    }
    bool isNull = false;
    if (text) {
        result.isPresent = true;
        if (TryDecode(*text, accept, result.json, isNull, result.isDeciphered, result.error)) {
            result.status = isNull ? SaveReadStatus::empty : SaveReadStatus::loaded;
            return result;
        }
        result.isFileDamaged = true;
    } else if (readError != engine::FileReadError::missing) {
        result.isPresent = true;
        result.isFileDamaged = true;
        result.error = "cannot read";
    }

    engine::FileReadError backupError = engine::FileReadError::none;
    auto backup = engine::DataFolder::ReadBackup(fileName, &backupError);
    if (backupError == engine::FileReadError::denied) {
        result.status = SaveReadStatus::unreadable;
        result.isPresent = true;
        result.error = "its .bak: permission denied";
        return result;
    }
    if (!backup) {
        result.status = result.isFileDamaged ? SaveReadStatus::broken : SaveReadStatus::missing;
        return result;
    }
    result.isPresent = true;
    if (!result.isFileDamaged) result.error = "missing";
    std::string backupReason;
    bool isBackupDeciphered = false;
    if (TryDecode(*backup, accept, result.json, isNull, isBackupDeciphered, backupReason) && !isNull) {
        result.isDeciphered = result.isDeciphered || isBackupDeciphered;
        result.status = SaveReadStatus::recovered;
        result.backupText = std::move(*backup);
        return result;
    }
    result.isDeciphered = result.isDeciphered || isBackupDeciphered;
    result.error += "; its .bak: " + (isNull ? std::string("empty") : backupReason);
    result.json = nullptr;
    result.status = SaveReadStatus::broken;
    return result;
}

bool SaveFileIO::Settle(std::string_view fileName, const SaveReadResult& result,
                        const std::string& replacementText) {
    if (result.status != SaveReadStatus::recovered && result.status != SaveReadStatus::broken) return true;
    std::string name(fileName);
    std::string how =
        result.status == SaveReadStatus::recovered ? "restored from its .bak" : "default record used";
    std::string replacement = result.status == SaveReadStatus::recovered
                                  ? result.backupText
                                  : AesEncryption::Encrypt(replacementText);
    DamagedFiles().push_back(name);
    // The copy is on disk before the damaged file leaves, so no crash can leave the name empty.
    if (!engine::DataFolder::WriteTemp(name, replacement)) {
        engine::Log::Error("存档损坏: " + name + " (" + result.error + "), " + how +
                           " in memory only: the copy cannot be written");
        return false;
    }
    std::string aside;
    if (result.isFileDamaged) {
        // Kept aside, never overwritten, so the player's data can still be recovered by hand.
        aside = engine::DataFolder::MoveAside(name);
        if (aside.empty()) {
            engine::DataFolder::RemovePath(engine::DataFolder::TempPathOf(name));
            engine::Log::Error("存档损坏: " + name + " (" + result.error + "), " + how +
                               " in memory only: it cannot be moved aside");
            return false;
        }
    }
    std::string path = engine::DataFolder::PathOf(name);
    bool isOk = engine::DataFolder::Allow("rename", path) &&
                ::rename(engine::DataFolder::TempPathOf(name).c_str(), path.c_str()) == 0;
    engine::Log::Error("存档损坏: " + name + " (" + result.error + "), " + how +
                       (aside.empty() ? std::string() : "; the damaged file is kept as " + aside));
    return isOk;
}

bool SaveFileIO::IsShapeOf(const nlohmann::json& value, const nlohmann::json& defaultRecord) {
    if (value.is_null()) return true;
    if (!value.is_object() || !defaultRecord.is_object()) return false;
    if (value.empty()) return true;
    size_t known = 0;
    for (auto it = defaultRecord.begin(); it != defaultRecord.end(); ++it) {
        auto found = value.find(it.key());
        if (found == value.end()) continue;
        ++known;
        // A null default is an absent nested record: an object or null may stand there.
        if (it.value().is_null()) {
            if (!found->is_null() && !found->is_object()) return false;
        } else if (!found->is_null() && !IsSameKind(*found, it.value())) {
            return false;
        }
    }
    return known > 0;
}

std::vector<std::string> SaveFileIO::TakeDamagedFiles() {
    std::vector<std::string> files;
    files.swap(DamagedFiles());
    return files;
}

namespace {

struct ValueRule {
    int64_t min;
    int64_t max;
};

constexpr int64_t int32Min = INT32_MIN;
constexpr int64_t int32Max = INT32_MAX;
// Wider than any grid a capacity gives (5 x 2018 for the warehouse at its last extension), small enough
// that building one is cheap.
constexpr int64_t maxGridWidth = 32;
constexpr int64_t maxGridHeight = 4096;

// Saved integer members by name; the same name means the same thing in every record. Members not named
// here are 32-bit integers of any sign.
const std::map<std::string, ValueRule, std::less<>>& ValueRules() {
    static const std::map<std::string, ValueRule, std::less<>> rules{
        {"silverCoin", {0, INT64_MAX}},
        {"endTime", {INT64_MIN, INT64_MAX}},
        {"playerLevel", {1, int32Max}},
        {"playerExp", {0, int32Max}},
        {"realExtensionCount", {0, int32Max}},
        {"residueUseExtendSafeBoxGameCount", {0, int32Max}},
        {"count", {0, int32Max}},
        {"widthCellCount", {0, maxGridWidth}},
        {"heightCellCount", {0, maxGridHeight}},
        {"indexX", {0, maxGridWidth - 1}},
        {"indexY", {0, maxGridHeight - 1}},
        {"durability", {0, int32Max}},
        {"maxDurability", {0, int32Max}},
        {"equipmentValue", {0, int32Max}},
        {"maxEquipmentValue", {0, int32Max}},
        {"equipmentType", {0, 6}},
        {"taskStatuType", {0, 4}},
        {"warType", {0, 3}},
        {"mailType", {0, 1}},
        {"serverLevel", {0, int32Max}},
        {"recruitmentOfficeLevel", {0, int32Max}},
        {"securityLevel", {0, int32Max}},
        {"bulletCarrierLevel", {0, int32Max}},
        {"medicalLevel", {0, int32Max}},
        {"fitnessAreaLevel", {0, int32Max}},
        {"workbenchLevel", {0, int32Max}},
        {"oceanHeartExhibitionLevel", {0, int32Max}},
        {"secretHardDiskExhibitionLevel", {0, int32Max}},
    };
    return rules;
}

bool CheckInteger(const nlohmann::json& value, std::string_view member, ValueRule rule, std::string& error) {
    auto fail = [&] {
        error = std::string(member) + " holds " + value.dump() + ", which no save can hold";
        return false;
    };
    if (value.is_number_float()) return fail();
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(INT64_MAX) || static_cast<int64_t>(number) > rule.max)
            return fail();
        return static_cast<int64_t>(number) >= rule.min || fail();
    }
    int64_t number = value.get<int64_t>();
    return (number >= rule.min && number <= rule.max) || fail();
}

bool CheckMember(const nlohmann::json& value, std::string_view member, std::string& error) {
    if (value.is_number()) {
        auto found = ValueRules().find(member);
        return CheckInteger(value, member,
                            found != ValueRules().end() ? found->second : ValueRule{int32Min, int32Max},
                            error);
    }
    if (member == "cellMap" && value.is_array()) {
        if (value.size() > static_cast<size_t>(maxGridWidth)) {
            error = "cellMap has more columns than any grid";
            return false;
        }
        for (const auto& column : value) {
            if (!column.is_array() || column.size() > static_cast<size_t>(maxGridHeight)) {
                error = "cellMap has a column no grid has";
                return false;
            }
            for (const auto& cell : column)
                if (!cell.is_number() || !CheckInteger(cell, "cellMap", ValueRule{0, 3}, error)) return false;
        }
        return true;
    }
    if (value.is_array()) {
        // Id lists of snapshots hold plain 32-bit integers.
        for (const auto& element : value)
            if (element.is_number() ? !CheckInteger(element, member, ValueRule{int32Min, int32Max}, error)
                                    : !SaveFileIO::CheckValues(element, error))
                return false;
        return true;
    }
    return SaveFileIO::CheckValues(value, error);
}

}  // namespace

bool SaveFileIO::CheckValues(const nlohmann::json& value, std::string& error) {
    if (value.is_array()) {
        for (const auto& element : value)
            if (!CheckValues(element, error)) return false;
        return true;
    }
    if (!value.is_object()) return true;
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!CheckMember(it.value(), it.key(), error)) return false;
    return true;
}
