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
        default:
            return "number";
    }
}

size_t JsonNode::size() const {
    if (IsContainer()) return Slot().count;
    return is_null() ? 0 : 1;
}

JsonNode::Iterator JsonNode::find(std::string_view name) const {
    if (!is_object()) return end();
    // A document holds no object with a repeated name, so the first match is the only one.
    for (Iterator it = begin(), last = end(); it != last; ++it)
        if (it.key() == name) return it;
    return end();
}

std::string_view JsonNode::string_view() const {
    if (!is_string()) throw std::runtime_error(std::string("type must be string, but is ") + type_name());
    return {Slot().text, Slot().count};
}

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
