// Packaged resources under assets/, addressed by path without extension ("DataConfig/itemConfig_list").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
  public:
    // Chosen by the program (--assets-dir or the "assetsDir" setting), else DefaultRoot().
    static void SetRoot(const std::string& path);
    static const std::string& Root();
    // $RAID_ASSETS, else assets/ beside the program, else ../share/raid/assets from the program's
    // folder (the installed layout); empty when none exists.
    static std::string DefaultRoot();

    // Text of the first file found for the path with .json, .txt, .bytes or no extension.
    // Missing: nullopt (the caller reports it).
    static std::optional<std::string> LoadText(std::string_view path);
    // Full file path of a resource with any of the given extensions; empty when missing.
    static std::string Find(std::string_view path, std::initializer_list<std::string_view> extensions);
    static bool Exists(std::string_view path);
};

}  // namespace engine
