// Builds the same JSON tree as nlohmann's parser from a faster reader's events, for the large
// texts read at start-up (tables, save records); anything it is unsure of it refuses, so the
// caller can leave the verdict to nlohmann's parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonTreeBuilder {
  public:
    // The tree nlohmann::json::parse would give, or nothing when the text is bad or out of this
    // reader's sure ground (a byte-order mark, a number only strtod reads the same way). With
    // `maxDepth`, an array or object nested deeper stops the reading and sets `isTooDeep`.
    static std::optional<nlohmann::json> Build(std::string_view text, int maxDepth = -1,
                                               bool* isTooDeep = nullptr);

    // The reader's events; false stops the reading.
    bool Null();
    bool Bool(bool value);
    bool Int(int value);
    bool Uint(unsigned value);
    bool Int64(int64_t value);
    bool Uint64(uint64_t value);
    bool Double(double value);
    bool RawNumber(const char* text, unsigned length, bool isCopy);
    bool String(const char* text, unsigned length, bool isCopy);
    bool StartObject();
    bool Key(const char* text, unsigned length, bool isCopy);
    bool EndObject(unsigned memberCount);
    bool StartArray();
    bool EndArray(unsigned elementCount);

  private:
    // Puts the value where the reader is (the root, the next element, the pending key's member).
    nlohmann::json* Place(nlohmann::json&& value);

    nlohmann::json root;
    bool hasRoot = false;
    // The open arrays and objects, innermost last; each lies in its parent, which grows no more
    // while it is open, so the pointers stay valid.
    std::vector<nlohmann::json*> open;
    std::string key;
    size_t maxOpen = SIZE_MAX;
    bool isTooDeep = false;
    bool mayDecodeSurrogate = true;
};

}  // namespace engine
