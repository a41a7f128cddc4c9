// Reading and writing one enciphered save file: field order, cipher, atomic write, and recovery
// from a damaged file (its .bak, else the default record) so a bad file never stops the start-up.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Grid/ItemGridEntity.h"

enum class SaveReadStatus {
    missing,     // no file and no .bak: the caller uses its default record
    loaded,      // the file itself was read
    empty,       // the file holds the JSON null: the default record, nothing to report
    recovered,   // the file was damaged or missing; its .bak was read
    broken,      // the file was damaged (or missing) and no usable .bak: the default record
    unreadable,  // the file or its .bak may not be read (permissions): the start-up must stop
};

// What a read found. Reading changes no file; Settle (after the start-up has decided to go on) moves a
// damaged file aside and writes its replacement.
struct SaveReadResult {
    SaveReadStatus status = SaveReadStatus::missing;
    nlohmann::json json;         // the record's JSON when loaded or recovered
    std::string error;           // why the file was not used
    bool isPresent = false;      // the file or its .bak exists
    bool isDeciphered = false;   // the file or its .bak deciphered with the current key
    bool isFileDamaged = false;  // the file itself exists and is unusable: it is moved aside
    std::string backupText;      // the .bak's text, the recovered copy to write
};

class SaveFileIO {
  public:
    // Compact JSON with members in the order the records declare their fields (readers accept any order).
    static std::string ToCompactText(const nlohmann::json& record);
    // The same text as ToCompactText of the grid's JSON, written straight from the fields: the warehouse
    // is the one large record, and building its JSON tree first costs more than enciphering it.
    static std::string GridToCompactText(const ItemGridEntity& grid);
    // Both written over `out`, whose capacity a writer keeps from save to save.
    static void GridToCompactText(const ItemGridEntity& grid, std::string& out);
    static void ToCompactText(const nlohmann::json& record, std::string& out);
    // Indented JSON followed by one line break (the cloud archive).
    static std::string ToIndentedText(const nlohmann::json& record);
    static nlohmann::ordered_json InDeclarationOrder(const nlohmann::json& value);

    // Enciphers the record's compact JSON and writes it atomically; false (and an error log) on failure.
    static bool WriteRecord(std::string_view fileName, const nlohmann::json& record);
    static bool WriteText(std::string_view fileName, const std::string& compactText);

    // Deciphers and parses a save file. `accept` tries the record on the JSON (it may throw, or set its
    // error text and return false); a file it refuses, like one that cannot be read or deciphered, is
    // damaged and its .bak is tried. A missing file with a .bak is recovered from the .bak. No file is
    // changed here.
    static SaveReadResult ReadRecord(std::string_view fileName,
                                     const std::function<bool(const nlohmann::json&, std::string&)>& accept);
    // Makes the disk match what was read: a recovered or default copy (`replacementText`, the compact
    // JSON to write when no .bak text was recovered) is written and fsync'd first, then the damaged file
    // moved aside, then the copy renamed into place; the .bak is left as it was.
    static bool Settle(std::string_view fileName, const SaveReadResult& result,
                       const std::string& replacementText);

    // Values no save can hold: integers that do not fit their field, negative counts, coins or
    // amounts, enum values out of range, grids larger than any capacity gives. False with the reason.
    static bool CheckValues(const nlohmann::json& value, std::string& error);

    // Whether the JSON can be the record whose default JSON is given: an object (or null) whose members
    // include at least one of the record's own, with no member of an unexpected JSON kind.
    static bool IsShapeOf(const nlohmann::json& value, const nlohmann::json& defaultRecord);

    // Files found damaged since the last call (for the one notice shown to the player).
    static std::vector<std::string> TakeDamagedFiles();

  private:
    static bool TryDecode(const std::string& text,
                          const std::function<bool(const nlohmann::json&, std::string&)>& accept,
                          nlohmann::json& out, bool& isNull, bool& isDeciphered, std::string& error);
};
