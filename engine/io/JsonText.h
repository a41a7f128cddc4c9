// Parsing JSON that comes from outside the program (saves, prefs, settings, archives, replies):
// nesting is bounded before any recursive code sees the text.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonDom.h"

namespace engine {

class JsonText {
  public:
    // Far above any record we write (the cloud archive nests about seven deep).
    static constexpr int maxDepth = 64;

    // Whether no array or object in the text nests deeper than `depth` (strings are skipped).
    static bool IsWithinDepth(std::string_view text, int depth = maxDepth);
    // The parsed value, or nothing (with the reason in `error`) for bad JSON or nesting beyond maxDepth.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                               int depth = maxDepth);
    // What nlohmann::json::parse gives for the text, the same tree or the same exception, only
    // faster; for the game's own files (no nesting bound).
    static nlohmann::json ParseOrThrow(std::string_view text);
    // Calls `read` with the flat tree of the text; when the flat tree refuses the text or `read`
    // throws, calls it again with nlohmann's tree (ParseOrThrow), whose errors reach the caller, so a
    // bad text fails as it would on nlohmann's tree alone. `read` starts its result afresh each call.
    template <class Read>
    static void ReadFlatFirst(std::string_view text, Read&& read) {
        if (auto dom = JsonDom::Parse(text)) {
            try {
                read(dom->Root());
                return;
            } catch (...) {
            }
        }
        read(ParseOrThrow(text));
    }
};

}  // namespace engine
