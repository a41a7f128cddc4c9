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

void FileTransaction::Add(std::string_view name, std::string bytes) {
    for (auto& file : files)
        if (file.first == name) {
            file.second = std::move(bytes);
            return;
        }
    files.emplace_back(std::string(name), std::move(bytes));
}

bool FileTransaction::Commit() {
    if (files.empty()) return true;
    // One file is atomic by its own rename.
    if (files.size() == 1) return DataFolder::WriteText(files[0].first, files[0].second);

    auto dropTemps = [this] {
        for (const auto& file : files) ::unlink(DataFolder::TempPathOf(file.first).c_str());
    };
    // Every file is written before any is waited for, so one flush of the file system carries them all.
    nlohmann::json list = nlohmann::json::array();
    std::vector<int> fds;
    bool isWritten = true;
    for (const auto& [name, bytes] : files) {
        int fd = isWritten ? DataFolder::StartTemp(name, bytes) : -1;
        isWritten = isWritten && fd >= 0;
        fds.push_back(fd);
        list.push_back({{"name", name}, {"size", bytes.size()}, {"checksum", Hex(Checksum(bytes))}});
    }
    for (size_t i = 0; i < files.size(); ++i)
        isWritten = (fds[i] >= 0 ? DataFolder::FinishTemp(files[i].first, fds[i]) : false) && isWritten;
    if (!isWritten) {
        dropTemps();
        return false;
    }
    nlohmann::json journal = {{"files", std::move(list)}};
    // The commit point: once the journal's rename is on disk, Recover completes the rest.
    if (!DataFolder::WriteTemp(journalFileName, journal.dump()) ||
        !DataFolder::Allow("rename", DataFolder::PathOf(journalFileName)) ||
        ::rename(DataFolder::TempPathOf(journalFileName).c_str(),
                 DataFolder::PathOf(journalFileName).c_str()) != 0) {
        ::unlink(DataFolder::TempPathOf(journalFileName).c_str());
        dropTemps();
        Log::Error("Cannot commit the save journal");
        return false;
    }
    if (!DataFolder::SyncFolder()) {
        // Committed in the page cache; the renames below still make the new save whole.
        Log::Warning("The save journal may not survive a power loss");
    }
    bool isOk = true;
    for (const auto& file : files) isOk = DataFolder::ReplaceWithTemp(file.first) && isOk;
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
