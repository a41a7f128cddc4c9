/*
 * Turns JSON text into one flat vector of slots in document order, where a container is followed
 * directly by its content. The reader sends events to SlotBuilder, which appends a slot for each
 * value and keeps a stack of the containers still open. Each slot's next index leads past the
 * whole value, so members can be walked without entering nested ones. Returning false from an
 * event rejects the text: for a bad number, a surrogate problem, too much depth, a repeated member
 * name or a second root.
 */
#include "engine/io/JsonDom.h"

#include <algorithm>
#include <cstdint>

#include "engine/io/JsonScan.h"

namespace engine {

namespace {

// Builds the slots from the reader's events.
class SlotBuilder {
  public:
    // Holds a reference to the vector, which must outlive the builder.
    SlotBuilder(std::vector<JsonSlot>& slots, size_t maxOpen) : slots(slots), maxOpen(maxOpen) {}

    bool Null() { return Place(JsonSlot()); }
    bool Bool(bool value) {
        JsonSlot slot;
        slot.kind = JsonSlot::Kind::boolean;
        slot.boolean = value;
        return Place(slot);
    }
    // Numbers come as text; the typed events are never called.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, unsigned length, bool) {
        JsonScan::Number number;
        if (!JsonScan::ReadNumber(text, length, number)) return false;
        JsonSlot slot;
        switch (number.kind) {
            case JsonScan::Number::Kind::integer:
                slot.kind = JsonSlot::Kind::integer;
                slot.integer = number.integer;
                break;
            case JsonScan::Number::Kind::unsignedInteger:
                slot.kind = JsonSlot::Kind::unsignedInteger;
                slot.unsignedInteger = number.unsignedInteger;
                break;
            case JsonScan::Number::Kind::floating:
                slot.kind = JsonSlot::Kind::floating;
                slot.floating = number.floating;
                break;
        }
        return Place(slot);
    }
    // The slot keeps the pointer and length and copies no characters, so the text it points to
    // must last as long as the slots.
    bool String(const char* text, unsigned length, bool) {
        if (mayDecodeSurrogate && JsonScan::HasSurrogate(text, length)) return false;
        JsonSlot slot;
        slot.kind = JsonSlot::Kind::string;
        slot.text = text;
        slot.count = length;
        return Place(slot);
    }
    // Held only until the next Place copies it into the member's slot. A container takes its key
    // when it opens, so the keys inside it may overwrite this one.
    bool Key(const char* text, unsigned length, bool) {
        if (mayDecodeSurrogate && JsonScan::HasSurrogate(text, length)) return false;
        key = text;
        keyLength = length;
        return true;
    }
    bool StartObject() { return Open(JsonSlot::Kind::object); }
    // The check needs the final member count, so it runs once the object is closed.
    bool EndObject(unsigned) {
        uint32_t object = Close();
        return !HasRepeatedName(object);
    }
    bool StartArray() { return Open(JsonSlot::Kind::array); }
    bool EndArray(unsigned) {
        Close();
        return true;
    }

    bool hasRoot = false;
    bool isTooDeep = false;
    bool mayDecodeSurrogate = true;

  private:
    bool Place(JsonSlot slot) {
        if (open.empty()) {
            if (hasRoot) return false;
            hasRoot = true;
        } else {
            // This reference is valid only until the push_back below, which may move the slots.
            JsonSlot& parent = slots[open.back()];
            ++parent.count;
            if (parent.kind == JsonSlot::Kind::object) {
                slot.key = key;
                slot.keyLength = keyLength;
            }
        }
        // Right for a plain value; for a container it is provisional until Close. In [1,[2,3],4]
        // the inner array is slot 2: its next starts as 3 and becomes 5, the slot of 4.
        slot.next = static_cast<uint32_t>(slots.size() + 1);
        slots.push_back(slot);
        return true;
    }

    bool Open(JsonSlot::Kind kind) {
        // With maxOpen 2 a third nested container is refused; with 0 only a plain value can be the
        // root.
        if (open.size() >= maxOpen) {
            isTooDeep = true;
            return false;
        }
        JsonSlot slot;
        slot.kind = kind;
        // Placed before it is pushed, so that it counts as a member of its parent and not of
        // itself.
        if (!Place(slot)) return false;
        open.push_back(static_cast<uint32_t>(slots.size() - 1));
        return true;
    }

    uint32_t Close() {
        uint32_t index = open.back();
        open.pop_back();
        slots[index].next = static_cast<uint32_t>(slots.size());
        return index;
    }

    // The first member sits right after the object's own slot and next leads to each following
    // one; the member count ends the walk.
    bool HasRepeatedName(uint32_t object) const {
        uint32_t count = slots[object].count;
        if (count < 2) return false;
        auto name = [&](uint32_t member) {
            return std::string_view(slots[member].key, slots[member].keyLength);
        };
        // Up to 16 names are compared pairwise, at most 120 comparisons and no allocation. Larger
        // objects are sorted instead, which brings equal names side by side.
        if (count <= 16) {
            std::string_view names[16];
            uint32_t n = 0;
            for (uint32_t member = object + 1; n < count; member = slots[member].next) {
                std::string_view current = name(member);
                for (uint32_t i = 0; i < n; ++i)
                    if (names[i] == current) return true;
                names[n++] = current;
            }
            return false;
        }
        std::vector<std::string_view> names;
        names.reserve(count);
        for (uint32_t member = object + 1; names.size() < count; member = slots[member].next)
            names.push_back(name(member));
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }

    std::vector<JsonSlot>& slots;
    std::vector<uint32_t> open;
    const char* key = nullptr;
    uint32_t keyLength = 0;
    size_t maxOpen;
};

}  // namespace

std::optional<JsonDom> JsonDom::Parse(std::string_view text, int maxDepth, bool* isTooDeep) {
    // Indices are 32 bits; no text read here comes near that.
    if (text.size() >= UINT32_MAX / 2) return std::nullopt;
    JsonDom dom;
    // About one value per eight bytes of a save or table text.
    dom.slots.reserve(text.size() / 8 + 4);
    // A negative maxDepth means no limit.
    SlotBuilder builder(dom.slots, maxDepth >= 0 ? static_cast<size_t>(maxDepth) : SIZE_MAX);
    // One look at the whole text decides whether strings and keys need the surrogate check at all;
    // it must be set before the read starts.
    builder.mayDecodeSurrogate = JsonScan::MayDecodeSurrogate(text);
    bool isRead = JsonScan::Read(text, dom.buffer, builder);
    // Set on success too, so the caller can tell a depth failure from other bad text.
    if (isTooDeep) *isTooDeep = builder.isTooDeep;
    if (!isRead || !builder.hasRoot) return std::nullopt;
    return dom;
}

}  // namespace engine
