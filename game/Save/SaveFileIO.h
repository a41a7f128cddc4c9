// Reading one enciphered save file, and recovery from a damaged file (its .bak, else the default
// record) so a bad file never stops the start-up. The records' text comes from RecordCodec.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonNode.h"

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
    std::string error;           // why the file was not used
    bool isPresent = false;      // the file or its .bak exists
    bool isDeciphered = false;   // the file or its .bak deciphered with the current key
    bool isFileDamaged = false;  // the file itself exists and is unusable: it is moved aside
    std::string backupText;      // the .bak's text, the recovered copy to write
};

class SaveFileIO {
  public:
    // Tries the record on a parsed text: it may throw, or set its error text and return false.
    using FlatAccept = std::function<bool(const engine::JsonNode&, std::string&)>;
    using TreeAccept = std::function<bool(const nlohmann::json&, std::string&)>;

    // Deciphers and parses a save file. The record is tried on the flat tree first; a text the flat
    // tree or `acceptFlat` refuses is judged again by `accept` on nlohmann's tree, whose verdict and
    // error stand. A file that is refused, like one that cannot be read or deciphered, is damaged and
    // its .bak is tried. A missing file with a .bak is recovered from the .bak. No file is changed here.
    static SaveReadResult ReadRecord(std::string_view fileName, const FlatAccept& acceptFlat,
                                     const TreeAccept& accept);
    // The same with one reader written for both trees (a generic lambda).
    template <class Accept>
    static SaveReadResult ReadRecord(std::string_view fileName, const Accept& accept) {
        return ReadRecord(fileName, FlatAccept(accept), TreeAccept(accept));
    }
    // Makes the disk match what was read: a recovered or default copy (`replacementText`, the compact
    // JSON to write when no .bak text was recovered) is written and fsync'd first, then the damaged file
    // moved aside, then the copy renamed into place; the .bak is left as it was.
    static bool Settle(std::string_view fileName, const SaveReadResult& result,
                       const std::string& replacementText);

    // Files found damaged since the last call (for the one notice shown to the player).
    static std::vector<std::string> TakeDamagedFiles();

  private:
    static bool TryDecode(const std::string& text, const FlatAccept& acceptFlat, const TreeAccept& accept,
                          bool& isNull, bool& isDeciphered, std::string& error);
};
