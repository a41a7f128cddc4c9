// The app's private data folder: whole-file reads and safe (atomic, backed-up) writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Where files go; created when missing. Default: $XDG_DATA_HOME/raid or ~/.local/share/raid.
    static void SetRoot(const std::string& path);
    static const std::string& Root();
    static std::string DefaultRoot();

    // Names are relative to the root; a leading '/' is allowed ("/basicInformation.json").
    static std::string PathOf(std::string_view name);
    static bool Exists(std::string_view name);
    static std::optional<std::string> ReadText(std::string_view name);
    // Writes to a temporary file, flushes, keeps the old copy as name.bak, renames over the old file.
    static bool WriteText(std::string_view name, std::string_view text);
    static bool WriteBytes(std::string_view name, const void* data, size_t size);
    // The previous copy kept by the last write, if any.
    static std::optional<std::string> ReadBackup(std::string_view name);
    // Moves an unreadable file aside (name.bad-<n>) so it is never overwritten; returns the new path.
    static std::string MoveAside(std::string_view name);
    static bool Delete(std::string_view name);
};

}  // namespace engine
