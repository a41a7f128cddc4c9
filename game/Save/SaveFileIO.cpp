// Reading one enciphered save file, and recovery from a damaged file (its .bak, else the default
// record) so a bad file never stops the start-up.
#include "Save/SaveFileIO.h"

#include <stdio.h>

#include <exception>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonDom.h"
#include "engine/io/JsonText.h"

namespace {

std::vector<std::string>& DamagedFiles() {
    static std::vector<std::string> files;
    return files;
}

// Nearly every file is read here: the flat tree costs a third of nlohmann's to build. Whatever it or
// the record refuses leaves no trace and is judged again on nlohmann's tree, so a damaged file gets
// the same verdict, error and log lines as before.
bool IsReadFromFlatTree(const std::string& plainText, const SaveFileIO::FlatAccept& acceptFlat,
                        bool& isNull) {
    auto dom = engine::JsonDom::Parse(plainText, engine::JsonText::maxDepth);
    if (!dom) return false;
    engine::JsonNode root = dom->Root();
    if (root.is_null()) {
        isNull = true;
        return true;
    }
    try {
        std::string ignored;
        return acceptFlat(root, ignored);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool SaveFileIO::TryDecode(const std::string& text, const FlatAccept& acceptFlat, const TreeAccept& accept,
                           bool& isNull, bool& isDeciphered, std::string& error) {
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
        if (IsReadFromFlatTree(plainText, acceptFlat, isNull)) return true;
        auto json = engine::JsonText::Parse(plainText, &error);
        if (!json) return false;
        if (json->is_null()) {
            isNull = true;
            return true;
        }
        error = "not this record";
        // The record keeps what it read; its tree goes now, not at the end of the load.
        if (!accept(*json, error)) return false;
        // A file that is used leaves no reason behind, whichever tree it was read from.
        error.clear();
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

SaveReadResult SaveFileIO::ReadRecord(std::string_view fileName, const FlatAccept& acceptFlat,
                                      const TreeAccept& accept) {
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
        if (TryDecode(*text, acceptFlat, accept, isNull, result.isDeciphered, result.error)) {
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
    if (TryDecode(*backup, acceptFlat, accept, isNull, isBackupDeciphered, backupReason) && !isNull) {
        result.isDeciphered = result.isDeciphered || isBackupDeciphered;
        result.status = SaveReadStatus::recovered;
        result.backupText = std::move(*backup);
        return result;
    }
    result.isDeciphered = result.isDeciphered || isBackupDeciphered;
    result.error += "; its .bak: " + (isNull ? std::string("empty") : backupReason);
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

std::vector<std::string> SaveFileIO::TakeDamagedFiles() {
    std::vector<std::string> files;
    files.swap(DamagedFiles());
    return files;
}
