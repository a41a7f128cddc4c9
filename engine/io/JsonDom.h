// A read-only JSON tree for the large texts read at start-up (tables, save records): one flat
// array of values over the text's own decoded bytes, so building and freeing it cost little.
// It refuses what nlohmann's parser would read differently or refuse (a byte-order mark, a number
// only strtod reads the same way, an object naming a member twice, which nlohmann reads as its last
// value), so a caller can always leave the verdict to nlohmann's parser.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/JsonNode.h"
#include "engine/io/JsonSlot.h"

namespace engine {

class JsonDom {
  public:
    // The tree, or nothing when the text is bad or out of this reader's sure ground. With
    // `maxDepth`, an array or object nested deeper stops the reading and sets `isTooDeep`.
    static std::optional<JsonDom> Parse(std::string_view text, int maxDepth = -1, bool* isTooDeep = nullptr);

    JsonNode Root() const { return JsonNode(slots.data(), 0); }

  private:
    std::vector<char> buffer;
    std::vector<JsonSlot> slots;
};

}  // namespace engine
