// Reading and writing one enciphered save file: field order, cipher, atomic write, and recovery
// from a damaged file (its .bak, else the default record) so a bad file never stops the start-up.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

enum class SaveReadStatus {
    missing,    // no file: the caller uses its default record
    loaded,     // the file itself was read
    empty,      // the file holds the JSON null: the default record, nothing to report
    recovered,  // the file was damaged and moved aside; its .bak was read
    broken,     // the file was damaged and moved aside; no usable .bak: the default record
};

struct SaveReadResult {
    SaveReadStatus status = SaveReadStatus::missing;
    nlohmann::json json;  // the record's JSON when loaded or recovered
};

class SaveFileIO {
  public:
    // Compact JSON with members in the order the records declare their fields (readers accept any order).
    static std::string ToCompactText(const nlohmann::json& record);
    // Indented JSON followed by one line break (the cloud archive).
    static std::string ToIndentedText(const nlohmann::json& record);
    static nlohmann::ordered_json InDeclarationOrder(const nlohmann::json& value);

    // Enciphers the record's compact JSON and writes it atomically; false (and an error log) on failure.
    static bool WriteRecord(std::string_view fileName, const nlohmann::json& record);
    static bool WriteText(std::string_view fileName, const std::string& compactText);

    // Deciphers and parses a save file. `accept` tries the record on the JSON (it may throw); a file it
    // refuses, like one that cannot be read or deciphered, is moved aside and its .bak tried.
    static SaveReadResult ReadRecord(std::string_view fileName,
                                     const std::function<bool(const nlohmann::json&)>& accept);

    // Whether the JSON can be the record whose default JSON is given: an object (or null) whose members
    // include at least one of the record's own, with no member of an unexpected JSON kind.
    static bool IsShapeOf(const nlohmann::json& value, const nlohmann::json& defaultRecord);

    // Files found damaged since the last call (for the one notice shown to the player).
    static std::vector<std::string> TakeDamagedFiles();

  private:
    static bool TryDecode(const std::string& text, const std::function<bool(const nlohmann::json&)>& accept,
                          nlohmann::json& out, bool& isNull, std::string& error);
};
