// The app's private data folder: whole-file reads and safe (atomic, backed-up) writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a read gave nothing.
enum class FileReadError { none, missing, denied, failed };

// Tests put one in place to fail or stop the program at a chosen file operation.
class FileFaults {
  public:
    virtual ~FileFaults() = default;
    // Called before every change on disk (create, write, fsync, link, rename, unlink) with its path;
    // false makes that operation fail as a full or broken disk would.
    virtual bool Allow(std::string_view operation, const std::string& path) = 0;
    // True makes a read of this path fail as a permission error does.
    virtual bool DenyRead(const std::string&) { return false; }
};

class DataFolder {
  public:
    // Where files go; created when missing. Default: $XDG_DATA_HOME/raid or ~/.local/share/raid.
    // False (and an error log) when the folder cannot be created. Releases the lock of the old folder.
    static bool SetRoot(const std::string& path);
    static const std::string& Root();
    // Whether a root was set (Root() falls back to the default one).
    static bool HasRoot();
    static std::string DefaultRoot();

    // One program per data folder: an flock on "raid.lock", held until the root changes or the
    // process ends. False when another process holds it.
    static bool Lock();
    static constexpr const char* lockFileName = "raid.lock";

    // Names are relative to the root; a leading '/' is allowed ("/basicInformation.json").
    static std::string PathOf(std::string_view name);
    static bool Exists(std::string_view name);
    static std::optional<std::string> ReadText(std::string_view name, FileReadError* error = nullptr);
    // Writes to a temporary file, flushes, keeps the old copy as name.bak, renames over the old file.
    static bool WriteText(std::string_view name, std::string_view text);
    static bool WriteBytes(std::string_view name, const void* data, size_t size);
    // The previous copy kept by the last write, if any.
    static std::optional<std::string> ReadBackup(std::string_view name, FileReadError* error = nullptr);
    static bool BackupExists(std::string_view name);
    // Moves an unreadable file aside (name.bad-<n>) so it is never overwritten; returns the new path.
    static std::string MoveAside(std::string_view name);
    static bool Delete(std::string_view name);

    // The steps of WriteBytes, for a transaction that writes every file before replacing any.
    static std::string TempPathOf(std::string_view name) { return PathOf(name) + ".tmp"; }
    // Writes and fsyncs name.tmp.
    static bool WriteTemp(std::string_view name, std::string_view bytes);
    // Writes name.tmp and starts its write-back without waiting; the open descriptor (or -1) is for
    // FinishTemp, so that several files reach the disk in one flush of the file system's journal.
    static int StartTemp(std::string_view name, std::string_view bytes);
    // Waits until the file started by StartTemp is on disk (fsync) and closes it.
    static bool FinishTemp(std::string_view name, int fd);
    // Keeps the current file as name.bak and renames name.tmp over it; a failed rename leaves name.tmp.
    static bool ReplaceWithTemp(std::string_view name);
    // Makes renames in the folder durable.
    static bool SyncFolder();
    static bool RemovePath(const std::string& path);

    static void SetFaults(FileFaults* faults);
    static bool Allow(std::string_view operation, const std::string& path);
};

}  // namespace engine
