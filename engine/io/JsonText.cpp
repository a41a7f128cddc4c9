// Nesting is bounded before a tree is handed out, so a hostile file cannot overflow the stack of the
// parser's callers (dump, copy, from_json walk the tree recursively).
#include "engine/io/JsonText.h"

#include <algorithm>

#include "engine/io/JsonTreeBuilder.h"

namespace engine {

bool JsonText::IsWithinDepth(std::string_view text, int depth) {
    int level = 0;
    bool isInString = false;
    bool isEscaped = false;
    for (char c : text) {
        if (isInString) {
            if (isEscaped)
                isEscaped = false;
            else if (c == '\\')
                isEscaped = true;
            else if (c == '"')
                isInString = false;
            continue;
        }
        if (c == '"') {
            isInString = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth) return false;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return true;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error, int depth) {
    // The fast reader counts nesting as it goes; the text is scanned for it only when nlohmann's
    // (unbounded) parser is to judge it.
    bool isTooDeep = false;
    if (auto built = JsonTreeBuilder::Build(text, std::max(depth, 0), &isTooDeep)) return built;
    if (isTooDeep || !IsWithinDepth(text, depth)) {
        if (error) *error = "nested deeper than " + std::to_string(depth);
        return std::nullopt;
    }
    // Whatever the fast reader refuses, nlohmann's parser judges.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

nlohmann::json JsonText::ParseOrThrow(std::string_view text) {
    if (auto built = JsonTreeBuilder::Build(text)) return std::move(*built);
    return nlohmann::json::parse(text.begin(), text.end());
}

}  // namespace engine
