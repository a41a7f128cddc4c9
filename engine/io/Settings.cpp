// Settings are read once; values are never logged because some are secrets.
#include "engine/io/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"

namespace engine {
namespace {

// Holds an object at all times, which the getters' find() and the setters' operator[] by key rely
// on. Load() keeps this true by storing nothing else.
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

}  // namespace

void Settings::Load() {
    // Cleared first, so both early returns below leave an empty object and no key survives from an
    // earlier load or setter.
    Values() = nlohmann::json::object();
    auto text = DataFolder::ReadText("settings.json");
    if (!text) return;
    // A failed parse becomes a discarded value, so one check covers both broken syntax and valid
    // JSON with the wrong root, such as [1, 2].
    auto parsed = JsonText::Parse(*text).value_or(nlohmann::json::value_t::discarded);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Kept aside like every unreadable file, so a fixed copy can be written without losing it.
        std::string aside = DataFolder::MoveAside("settings.json");
        Log::Error(
            "settings.json cannot be parsed; built-in settings are used" +
            (aside.empty() ? std::string(" (it could not be moved aside)") : "; it was moved to " + aside));
        return;
    }
    Values() = std::move(parsed);
}

// The type must match as well: a key holding the number 5 gives the default, not "5".
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it != v.end() && it->is_string()) return it->get<std::string>();
    return std::string(defaultValue);
}

// Only numbers written as integers count; 3.0 is stored as a float and gives the default.
int Settings::GetInt(std::string_view key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it != v.end() && it->is_number_integer()) return it->get<int>();
    return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    // is_number() accepts integers as well, so a stored 2 reads as 2.0f.
    if (it != v.end() && it->is_number()) return it->get<float>();
    return defaultValue;
}

// Integers other than zero read as true, so 2 is true. Texts are compared exactly, so "True" falls
// through to the default.
bool Settings::GetBool(std::string_view key, bool defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number_integer()) return it->get<int>() != 0;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return defaultValue;
}

// Replaces an existing value whatever its type was. The change lives in memory only, and the next
// Load() or Reset() drops it.
void Settings::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
}

void Settings::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
}

void Settings::Reset() {
    Values() = nlohmann::json::object();
}

}  // namespace engine
