// One value of a JsonDom, laid out in document order: an array's or object's values follow it, and
// `next` is the slot after the whole value, so siblings are walked without a child list.
#pragma once

#include <cstdint>

namespace engine {

struct JsonSlot {
    enum class Kind : uint8_t { null, boolean, integer, unsignedInteger, floating, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    uint32_t count = 0;      // an array's elements, an object's members, a string's bytes
    uint32_t next = 0;       // the slot after this value and everything in it
    uint32_t keyLength = 0;  // the member's name, when the value lies in an object
    const char* key = nullptr;
    union {
        const char* text = nullptr;  // a string, decoded in the document's own buffer
        int64_t integer;
        uint64_t unsignedInteger;
        double floating;
    };
};

}  // namespace engine
