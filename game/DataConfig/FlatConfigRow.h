// A table row of the flat tree as the cell reader takes it. A record reads its cells in about the
// order the table writes them, so a name is looked for from the member after the last one found,
// then from the start: a row of n cells is read in about n steps instead of n * n / 2.
#pragma once

#include <string_view>

#include "engine/io/JsonNode.h"

class FlatConfigRow {
  public:
    using Iterator = engine::JsonNode::Iterator;

    explicit FlatConfigRow(engine::JsonNode row) : row(row), cursor(row.begin()) {}

    Iterator begin() const { return row.begin(); }
    Iterator end() const { return row.end(); }

    // The member of that name, or end().
    Iterator find(std::string_view name) const {
        const Iterator last = row.end();
        for (Iterator it = cursor; it != last; ++it)
            if (it.key() == name) return Found(it);
        for (Iterator it = row.begin(); it != cursor; ++it)
            if (it.key() == name) return Found(it);
        return last;
    }

  private:
    Iterator Found(Iterator it) const {
        cursor = it;
        ++cursor;
        return it;
    }

    engine::JsonNode row;
    mutable Iterator cursor;
};
