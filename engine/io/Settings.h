// settings.json in the data folder: values a build would bake in, defaulting to the built-in ones.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Settings {
  public:
    // Reads settings.json from the data folder. Missing: every value keeps its default; broken: the
    // same, and the file is moved aside as settings.json.bad-N.
    static void Load();
    // Each getter gives the stored value, or the caller's built-in default when the key is absent.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    // true/false, 1/0, or the texts "true"/"false"/"1"/"0"; anything else gives the default.
    static bool GetBool(std::string_view key, bool defaultValue);
    // Tests and tools may set a value in memory.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void Reset();
};

}  // namespace engine
