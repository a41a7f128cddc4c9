// The key-value store (int, float, text) kept as prefs.json in the data folder.
// Changes stay in memory until Save(); the Application saves unsaved values on a clean exit.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Prefs {
  public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    // Integer values are read as floats too.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes prefs.json atomically; true when nothing was pending or the write worked.
    static bool Save();
    static bool HasUnsavedChanges();
    // Forgets the in-memory copy; the next call reads the file again (a restart, in tests).
    static void Reload();
};

}  // namespace engine
