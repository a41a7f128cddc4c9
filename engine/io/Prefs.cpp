// prefs.json: one JSON object; integers, floats and texts keep their JSON types so reads can tell them apart.
// A file that cannot be parsed is moved aside and the backup copy is tried before starting empty.
#include "engine/io/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

// `values` is always an object, which the keyed access below depends on; `loadedRoot` is the data
// folder it was read for.
struct Store {
    nlohmann::json values = nlohmann::json::object();
    std::string loadedRoot;
    bool isLoaded = false;
    bool isDirty = false;
};

Store& S() {
    static Store store;
    return store;
}

// Missing text, bad JSON, too deep nesting and a root that is no object all count as unreadable:
// [1] parses but is refused.
std::optional<nlohmann::json> ParseObject(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto parsed = JsonText::Parse(*text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// Loads on first use and again when the data folder's root changes. Such a change replaces the
// whole store, so unsaved values of the old root are dropped.
nlohmann::json& Values() {
    auto& s = S();
    const std::string& root = DataFolder::Root();
    if (s.isLoaded && s.loadedRoot == root) return s.values;
    s = Store{};
    // Marked before reading, so a failed load leaves an empty object in use instead of being tried
    // again on each call.
    s.isLoaded = true;
    s.loadedRoot = root;
    if (!DataFolder::Exists(kFileName)) {
        // A crash between moving a damaged copy aside and writing the next one leaves only the .bak.
        if (DataFolder::BackupExists(kFileName)) {
            if (auto backup = ParseObject(DataFolder::ReadBackup(kFileName))) {
                Log::Error("prefs.json is missing; its backup copy is used");
                s.values = std::move(*backup);
                // Marks the restored values as unsaved, so the next Save writes prefs.json again.
                s.isDirty = true;
            } else {
                Log::Error("prefs.json is missing and its backup copy cannot be read; starting empty");
            }
        }
        return s.values;
    }
    if (auto parsed = ParseObject(DataFolder::ReadText(kFileName))) {
        s.values = std::move(*parsed);
        return s.values;
    }
    // Moved first, so a later Save does not write over the unreadable file. If the backup fails
    // too, the store stays empty and unchanged.
    std::string aside = DataFolder::MoveAside(kFileName);
    Log::Error("prefs.json cannot be read; moved aside to " + aside);
    if (auto backup = ParseObject(DataFolder::ReadBackup(kFileName))) {
        Log::Warning("prefs.json restored from its backup copy");
        s.values = std::move(*backup);
        s.isDirty = true;
    }
    return s.values;
}

// The pointer leads into the store, so use it before the next change or reload.
const nlohmann::json* Lookup(std::string_view key) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &*it;
}

void Put(std::string_view key, nlohmann::json value) {
    Values()[std::string(key)] = std::move(value);
    // Set after Values(), which may replace the store and clear the flag.
    S().isDirty = true;
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const auto* v = Lookup(key);
    // A stored 2.5 or "3" gives the default; nothing is rounded or converted from text.
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    // Widening to double is exact, so the same float comes back. NaN and infinity are dumped as
    // null and read as the default after a reload.
    Put(key, static_cast<double>(value));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Lookup(key);
    // Integers are accepted too, so a 1 in the file reads as 1.0.
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return Lookup(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    // Removing an absent key leaves the store clean.
    if (Values().erase(std::string(key)) > 0) S().isDirty = true;
}

void Prefs::DeleteAll() {
    Values() = nlohmann::json::object();
    S().isDirty = true;
}

bool Prefs::Save() {
    // Loads first, since loading may restore the backup and so leave something to write.
    Values();
    auto& s = S();
    if (!s.isDirty) return true;
    // Invalid UTF-8 in a value is written as replacement characters; the default handler would
    // throw.
    if (!DataFolder::WriteText(kFileName,
                               s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)))
        return false;
    // Cleared only after a successful write, so a failed Save can be repeated.
    s.isDirty = false;
    return true;
}

bool Prefs::HasUnsavedChanges() {
    // Reads the store directly, so asking does not load the file.
    return S().isLoaded && S().isDirty;
}

void Prefs::Reload() {
    // Drops unsaved changes too; the next access reads the disk again.
    S() = Store{};
}

}  // namespace engine
