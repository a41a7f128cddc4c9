/*
 * Answers every question about a value from its slot in the flat array. A lookup turns a name or
 * place into a slot index, and the result is a new handle on the same array, so nothing is copied
 * until ToJson is asked for. Walking relies on `next`, which jumps over all that a value holds. A
 * handle owns nothing: the document must outlive it and the views it gives out.
 */
#include "engine/io/JsonNode.h"

namespace engine {

const char* JsonNode::type_name() const {
    switch (Kind()) {
        case JsonSlot::Kind::null:
            return "null";
        case JsonSlot::Kind::boolean:
            return "boolean";
        case JsonSlot::Kind::string:
            return "string";
        case JsonSlot::Kind::array:
            return "array";
        case JsonSlot::Kind::object:
            return "object";
        // The three number kinds share one name.
        default:
            return "number";
    }
}

size_t JsonNode::size() const {
    // Only containers may answer from `count`: in a string it holds bytes, so "abc" has count 3
    // but size 1.
    if (IsContainer()) return Slot().count;
    return is_null() ? 0 : 1;
}

// Linear search that steps from member to member. With {"a":[1,2],"b":3} at slot 5, "a" is slot 6
// and its elements are 7 and 8, so the walk goes from 6 to 9 ("b") and stops at 10, the object's
// own `next`.
uint32_t JsonNode::MemberIndex(std::string_view name) const {
    if (!is_object()) return noMember;
    // A document holds no object with a repeated name, so the first match is the only one.
    for (uint32_t member = index + 1, last = Slot().next; member != last; member = slots[member].next)
        if (std::string_view(slots[member].key, slots[member].keyLength) == name) return member;
    return noMember;
}

JsonNode::Iterator JsonNode::find(std::string_view name) const {
    uint32_t member = MemberIndex(name);
    return member == noMember ? end() : Iterator(slots, member);
}

JsonNode JsonNode::at(std::string_view name) const {
    // Checked before the search, so a wrong type and a missing name throw different exceptions.
    if (!is_object()) throw std::runtime_error(std::string("cannot use at() with ") + type_name());
    Iterator found = find(name);
    if (found == end()) throw std::out_of_range("key '" + std::string(name) + "' not found");
    return found.value();
}

JsonNode JsonNode::at(size_t place) const {
    if (!is_array()) throw std::runtime_error(std::string("cannot use at() with ") + type_name());
    if (place >= size()) throw std::out_of_range("array index " + std::to_string(place) + " is out of range");
    Iterator it = begin();
    // Elements take different numbers of slots, so the place cannot be added to the index; loops
    // over a whole array should use the iterator.
    for (size_t i = 0; i < place; ++i) ++it;
    return it.value();
}

std::string_view JsonNode::string_view() const {
    if (!is_string()) throw std::runtime_error(std::string("type must be string, but is ") + type_name());
    // The length comes from `count`, since a decoded string may contain NUL bytes.
    return {Slot().text, Slot().count};
}

// Recurses once per nesting level, and the copy no longer depends on the document's buffer.
nlohmann::json JsonNode::ToJson() const {
    const JsonSlot& slot = Slot();
    switch (slot.kind) {
        case JsonSlot::Kind::null:
            return nullptr;
        case JsonSlot::Kind::boolean:
            return slot.boolean;
        case JsonSlot::Kind::integer:
            return slot.integer;
        case JsonSlot::Kind::unsignedInteger:
            return slot.unsignedInteger;
        case JsonSlot::Kind::floating:
            return slot.floating;
        case JsonSlot::Kind::string:
            return std::string(slot.text, slot.count);
        case JsonSlot::Kind::array: {
            nlohmann::json array = nlohmann::json::array();
            auto& elements = array.get_ref<nlohmann::json::array_t&>();
            elements.reserve(slot.count);
            for (JsonNode element : *this) elements.push_back(element.ToJson());
            return array;
        }
        case JsonSlot::Kind::object: {
            nlohmann::json object = nlohmann::json::object();
            auto& members = object.get_ref<nlohmann::json::object_t&>();
            for (Iterator it = begin(), last = end(); it != last; ++it)
                members[std::string(it.key())] = it.value().ToJson();
            return object;
        }
    }
    return nullptr;
}

}  // namespace engine
