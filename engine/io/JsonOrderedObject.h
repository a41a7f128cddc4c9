// An object of the flat tree read member by member, as a record or a table row is: readers ask for
// names in about the order the text writes them, so a name is looked for from the member after the
// last one found, then from the start. An object of n members is read in about n steps instead of
// n * n / 2.
#pragma once

#include <string_view>

#include "engine/io/JsonNode.h"

namespace engine {

class JsonOrderedObject {
  public:
    using Iterator = JsonNode::Iterator;

    explicit JsonOrderedObject(JsonNode object) : object(object), cursor(object.begin()) {}

    bool is_object() const { return object.is_object(); }
    Iterator begin() const { return object.begin(); }
    Iterator end() const { return object.end(); }

    // The member of that name, or end().
    Iterator find(std::string_view name) const {
        const Iterator last = object.end();
        for (Iterator it = cursor; it != last; ++it)
            if (it.key() == name) return Found(it);
        for (Iterator it = object.begin(); it != cursor; ++it)
            if (it.key() == name) return Found(it);
        return last;
    }

  private:
    Iterator Found(Iterator it) const {
        cursor = it;
        ++cursor;
        return it;
    }

    JsonNode object;
    mutable Iterator cursor;
};

}  // namespace engine
