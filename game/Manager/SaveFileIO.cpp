// Reading and writing one enciphered save file: field order, cipher, atomic write, and recovery
// from a damaged file (its .bak, else the default record) so a bad file never stops the start-up.
#include "Manager/SaveFileIO.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <map>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace {

// Field orders of every saved record. An object is ordered by the list that names most of its members;
// members no list names follow in alphabetical order.
const std::vector<std::vector<std::string>>& RecordFieldOrders() {
    // Built once, on the first call, and not changed afterwards, so the pointers into it that
    // BestOrderFor returns and CachedOrderFor keeps stay valid until the program ends.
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

// Counts how many names of each list the object holds and keeps the list with the highest count.
// An object with itemId, isBringOut and durability scores 1 against the itemId/count list but 3
// against the list that holds all three, so the latter is chosen. The result is null when no list
// names a single member, which both callers must handle.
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
        // On an equal count the earlier list stays, so the position of a list in the table
        // matters: an object holding only itemId gets the itemId/count list, the first one to name
        // it.
        if (matches > bestMatches || (matches == bestMatches && matches > 0 && isFull && !isBestFull)) {
            best = &order;
            bestMatches = matches;
        }
    }
    return best;
}

// ReadRecord adds names here and TakeDamagedFiles empties the list. Names are appended without a
// check for duplicates.
std::vector<std::string>& DamagedFiles() {
    static std::vector<std::string> files;
    return files;
}

bool IsSameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // The parser gives 3, -3 and 3.0 three different JSON types, so comparing types alone would
    // refuse a record whose float field happened to be saved as a whole number. A boolean does not
    // count as a number.
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

}  // namespace

// Rebuilds the value recursively as ordered_json, because the plain json type keeps its members
// sorted by key and would lose the order. Arrays keep their sequence, and scalars and null are
// copied as they are.
nlohmann::ordered_json SaveFileIO::InDeclarationOrder(const nlohmann::json& value) {
    if (value.is_array()) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(InDeclarationOrder(element));
        return array;
    }
    if (!value.is_object()) return nlohmann::ordered_json(value);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Names in the list that the object lacks are skipped, not written as null, so the text holds
    // exactly the members of the input.
    if (const auto* order = BestOrderFor(value))
        for (const auto& key : *order)
            if (auto it = value.find(key); it != value.end()) object[key] = InDeclarationOrder(*it);
    // Iterating a plain json object goes in key order, which puts the unlisted members in
    // alphabetical order. The contains check keeps those already placed from being converted
    // again.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!object.contains(it.key())) object[it.key()] = InDeclarationOrder(it.value());
    return object;
}

namespace {

// The order of an object's members, looked up once per distinct member set (grids repeat the same few).
const std::vector<std::string>* CachedOrderFor(const nlohmann::json& object) {
    // The signature is the object's keys, each followed by a line break. Keys come out sorted, so
    // itemId and count give "count\nitemId\n" in whatever sequence they were inserted, and the
    // values play no part.
    static std::map<std::string, const std::vector<std::string>*> cache;
    std::string signature;
    for (auto it = object.begin(); it != object.end(); ++it) {
        signature += it.key();
        signature += '\n';
    }
    auto found = cache.find(signature);
    if (found != cache.end()) return found->second;
    const std::vector<std::string>* order = BestOrderFor(object);
    // A null order is stored as well, so an unknown member set is also searched only once.
    cache.emplace(std::move(signature), order);
    return order;
}

// Appends to one growing string instead of building an ordered copy first, as ToIndentedText does.
// The member order must stay the same as in InDeclarationOrder: listed names first, the others
// alphabetically.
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
        // is_number_integer is true for unsigned values too, so they are told apart here:
        // 18446744073709551615 read as int64_t would be written as -1.
        out += value.is_number_unsigned() ? std::to_string(value.get<uint64_t>())
                                          : std::to_string(value.get<int64_t>());
        return;
    }
    if (!value.is_object()) {
        // Strings, floating-point numbers and null end up here, and the library does the quoting
        // and number formatting. The replace handler swaps invalid UTF-8 for the replacement
        // character, where the default handler would throw and lose the whole save.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '{';
    bool isFirst = true;
    // Both loops below write through this lambda, so they share isFirst and the comma stays right
    // when the listed members end and the others begin, or when the first loop writes nothing.
    auto member = [&](const std::string& key, const nlohmann::json& element) {
        if (!isFirst) out += ',';
        isFirst = false;
        // Field names are plain identifiers; only a foreign member may need escaping.
        bool isPlain = std::all_of(key.begin(), key.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        // Both branches give the same text for a plain key; the first merely avoids a temporary
        // json value. The cast to unsigned char is needed because isalnum is undefined for
        // negative char values, which UTF-8 bytes can be.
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
    // Writes what the list did not name, or every member when there is no list.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!order || std::find(order->begin(), order->end(), it.key()) == order->end())
            member(it.key(), it.value());
    out += '}';
}

}  // namespace

std::string SaveFileIO::ToCompactText(const nlohmann::json& record) {
    std::string out;
    AppendCompact(record, out);
    return out;
}

std::string SaveFileIO::ToIndentedText(const nlohmann::json& record) {
    return InDeclarationOrder(record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool SaveFileIO::WriteRecord(std::string_view fileName, const nlohmann::json& record) {
    return WriteText(fileName, ToCompactText(record));
}

// Enciphers the text as given, without checking that it is valid JSON. An exception from Encrypt
// is not caught here and reaches the caller; only a failed file write turns into false.
bool SaveFileIO::WriteText(std::string_view fileName, const std::string& compactText) {
    std::string cipherText = AesEncryption::Encrypt(compactText);
    if (engine::DataFolder::WriteText(fileName, cipherText)) return true;
    engine::Log::Error("存档写入失败: " + std::string(fileName));
    return false;
}

// Returns true in two cases: a record was accepted and moved into out, or the text was the JSON
// null, when isNull is set and out is left alone. On false, error holds the reason. Exceptions
// from deciphering, parsing or accept all end here, so ReadRecord can treat them alike.
bool SaveFileIO::TryDecode(const std::string& text, const std::function<bool(const nlohmann::json&)>& accept,
                           nlohmann::json& out, bool& isNull, std::string& error) {
    isNull = false;
    try {
        std::string plainText = AesEncryption::Decrypt(text);
        nlohmann::json json = nlohmann::json::parse(plainText);
        // Tested before accept, which therefore never receives a top-level null.
        if (json.is_null()) {
            isNull = true;
            return true;
        }
        if (!accept(json)) {
            error = "not this record";
            return false;
        }
        // Moved only after accept has agreed, so a refused text leaves out unchanged.
        out = std::move(json);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    return false;
}

// Tries the file first, then its backup. Any failure with the file moves it aside and notes its
// name before the backup is tried, so a recovered file is reported by TakeDamagedFiles just like a
// broken one.
SaveReadResult SaveFileIO::ReadRecord(std::string_view fileName,
                                      const std::function<bool(const nlohmann::json&)>& accept) {
    SaveReadResult result;
    if (!engine::DataFolder::Exists(fileName)) return result;

    // This text stays in the log message when ReadText returns nothing, since TryDecode then does
    // not run to replace it.
    std::string error = "cannot read";
    bool isNull = false;
    if (auto text = engine::DataFolder::ReadText(fileName)) {
        if (TryDecode(*text, accept, result.json, isNull, error)) {
            result.status = isNull ? SaveReadStatus::empty : SaveReadStatus::loaded;
            return result;
        }
    }

    // Kept aside, never overwritten, so the player's data can still be recovered by hand.
    std::string aside = engine::DataFolder::MoveAside(fileName);
    engine::Log::Error("存档损坏: " + std::string(fileName) + " (" + error + ")" +
                       (aside.empty() ? std::string() : ", moved to " + aside));
    DamagedFiles().emplace_back(fileName);

    if (auto backup = engine::DataFolder::ReadBackup(fileName)) {
        std::string backupError;
        // A backup holding null has no record to restore, so it falls through to broken, while the
        // same content in the main file counts as empty.
        if (TryDecode(*backup, accept, result.json, isNull, backupError) && !isNull) {
            engine::Log::Warning("存档已从备份恢复: " + std::string(fileName));
            result.status = SaveReadStatus::recovered;
            return result;
        }
    }
    result.json = nullptr;
    result.status = SaveReadStatus::broken;
    return result;
}

// Compares top-level members only; nested objects and array elements are not inspected. With a
// default of {"taskDataList": []}, the value {"taskDataList": [], "x": 1} passes, {"x": 1} fails
// because no member is known, and {"taskDataList": {}} fails because the kinds differ.
bool SaveFileIO::IsShapeOf(const nlohmann::json& value, const nlohmann::json& defaultRecord) {
    if (value.is_null()) return true;
    if (!value.is_object() || !defaultRecord.is_object()) return false;
    // An empty object passes although it has no known member; without this line the final count
    // would refuse it.
    if (value.empty()) return true;
    size_t known = 0;
    for (auto it = defaultRecord.begin(); it != defaultRecord.end(); ++it) {
        auto found = value.find(it.key());
        // A member missing from the value is no reason to refuse it, so records saved with fewer
        // fields still pass.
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
    // The swap hands over the names and leaves the shared list empty, so each entry is returned
    // once.
    files.swap(DamagedFiles());
    return files;
}
