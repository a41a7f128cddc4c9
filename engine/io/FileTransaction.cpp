// The journal is plain JSON: {"files":[{"name":..., "size":..., "checksum":"hex"}]}; it holds no save
// content, only what proves a temp file is the one the commit wrote.
#include "engine/io/FileTransaction.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"

namespace engine {
namespace {

std::string Hex(uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 0xF];
    return text;
}

bool IsPlainName(const std::string& name) {
    std::string_view view(name);
    while (!view.empty() && view.front() == '/') view.remove_prefix(1);
    return !view.empty() && view.find('/') == std::string_view::npos && view != "." && view != "..";
}

// Every *.tmp left in the folder: a write that never reached its rename.
std::vector<std::string> TempFiles() {
    std::vector<std::string> names;
    DIR* dir = ::opendir(DataFolder::Root().c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

uint64_t FileTransaction::Checksum(std::string_view bytes) {
    // Eight bytes a step (a saved warehouse is a few hundred kilobytes); it only has to tell our own
    // temp file from a stale one, beside the size.
    uint64_t hash = 1469598103934665603ULL ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof(word));
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ULL;
    return hash;
}

std::string& FileTransaction::Add(std::string_view name) {
    for (size_t i = 0; i < count; ++i)
        if (files[i].name == name) {
            files[i].bytes.clear();
            return files[i].bytes;
        }
    // Same file, same slot as last time where possible: the buffer then already has its size.
    for (size_t i = count; i < files.size(); ++i)
        if (files[i].name == name) {
            std::swap(files[i], files[count]);
            break;
        }
    if (count == files.size()) files.emplace_back();
    File& file = files[count++];
    file.name.assign(name);
    file.bytes.clear();
    return file.bytes;
}

void FileTransaction::Add(std::string_view name, std::string bytes) {
    Add(name) = std::move(bytes);
}

bool FileTransaction::Commit() {
    bool isOk = CommitFiles();
    count = 0;
    return isOk;
}

bool FileTransaction::CommitFiles() {
    if (count == 0) return true;
    // One file is atomic by its own rename.
    if (count == 1) return DataFolder::WriteText(files[0].name, files[0].bytes);

    auto dropTemps = [this] {
        for (size_t i = 0; i < count; ++i) ::unlink(DataFolder::TempPathOf(files[i].name).c_str());
        ::unlink(DataFolder::TempPathOf(journalFileName).c_str());
    };
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i)
        list.push_back({{"name", files[i].name},
                        {"size", files[i].bytes.size()},
                        {"checksum", Hex(Checksum(files[i].bytes))}});
    std::string journal = nlohmann::json{{"files", std::move(list)}}.dump();
    // The files and the journal are all written before any is waited for, so one flush of the file
    // system's journal carries them all; the journal only counts once it is renamed, after every fsync.
    fds.clear();
    bool isWritten = true;
    for (size_t i = 0; i <= count; ++i) {
        std::string_view name = i < count ? std::string_view(files[i].name) : journalFileName;
        std::string_view bytes = i < count ? std::string_view(files[i].bytes) : journal;
        int fd = isWritten ? DataFolder::StartTemp(name, bytes) : -1;
        isWritten = isWritten && fd >= 0;
        fds.push_back(fd);
    }
    for (size_t i = 0; i <= count; ++i) {
        std::string_view name = i < count ? std::string_view(files[i].name) : journalFileName;
        isWritten = (fds[i] >= 0 ? DataFolder::FinishTemp(name, fds[i]) : false) && isWritten;
    }
    if (!isWritten) {
        dropTemps();
        return false;
    }
    // The commit point: once the journal's rename is on disk, Recover completes the rest.
    if (!DataFolder::Allow("rename", DataFolder::PathOf(journalFileName)) ||
        ::rename(DataFolder::TempPathOf(journalFileName).c_str(),
                 DataFolder::PathOf(journalFileName).c_str()) != 0) {
        dropTemps();
        Log::Error("Cannot commit the save journal");
        return false;
    }
    if (!DataFolder::SyncFolder()) {
        // Committed in the page cache; the renames below still make the new save whole.
        Log::Warning("The save journal may not survive a power loss");
    }
    bool isOk = true;
    for (size_t i = 0; i < count; ++i) isOk = DataFolder::ReplaceWithTemp(files[i].name) && isOk;
    if (!isOk) Log::Error("A committed save was not completed; the next start completes it");
    return isOk;
}

void FileTransaction::Recover() {
    ::unlink(DataFolder::TempPathOf(journalFileName).c_str());
    if (auto text = DataFolder::ReadText(journalFileName)) {
        std::string error;
        auto journal = JsonText::Parse(*text, &error);
        bool isValid =
            journal && journal->is_object() && journal->contains("files") && (*journal)["files"].is_array();
        bool isRenamed = false;
        if (isValid) {
            for (const auto& entry : (*journal)["files"]) {
                if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string()) continue;
                std::string name = entry["name"].get<std::string>();
                if (!IsPlainName(name)) continue;
                auto temp = DataFolder::ReadText(name + ".tmp");
                if (!temp) continue;  // already renamed
                bool isOurs = entry.value("size", nlohmann::json()).is_number_unsigned() &&
                              entry["size"].get<uint64_t>() == temp->size() &&
                              entry.value("checksum", std::string()) == Hex(Checksum(*temp));
                if (!isOurs) continue;
                if (DataFolder::ReplaceWithTemp(name)) {
                    isRenamed = true;
                    Log::Warning("Completed the interrupted save of " + name);
                }
            }
        } else {
            Log::Error("The save journal is damaged (" + error +
                       "); the files of its save are left as they were");
        }
        if (isRenamed) DataFolder::SyncFolder();
    }
    // Whatever temp file remains belongs to a write that never committed.
    for (const auto& name : TempFiles()) {
        DataFolder::RemovePath(DataFolder::Root() + "/" + name);
    }
}

}  // namespace engine
