// A read-only handle to one value of a JsonDom, answering with nlohmann's names so one reader can
// be written once for both trees. Types the node does not convert itself (enums and records with
// their own from_json) go through an exact nlohmann copy of the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/JsonSlot.h"

namespace engine {

class JsonNode {
  public:
    class Iterator;

    JsonNode(const JsonSlot* slots, uint32_t index) : slots(slots), index(index) {}

    bool is_null() const { return Kind() == JsonSlot::Kind::null; }
    bool is_boolean() const { return Kind() == JsonSlot::Kind::boolean; }
    bool is_number() const { return is_number_integer() || is_number_float(); }
    // Signed or unsigned, as in nlohmann.
    bool is_number_integer() const {
        return Kind() == JsonSlot::Kind::integer || Kind() == JsonSlot::Kind::unsignedInteger;
    }
    bool is_number_unsigned() const { return Kind() == JsonSlot::Kind::unsignedInteger; }
    bool is_number_float() const { return Kind() == JsonSlot::Kind::floating; }
    bool is_string() const { return Kind() == JsonSlot::Kind::string; }
    bool is_array() const { return Kind() == JsonSlot::Kind::array; }
    bool is_object() const { return Kind() == JsonSlot::Kind::object; }
    bool is_primitive() const { return !is_array() && !is_object(); }
    // nlohmann's names: "null", "boolean", "number", "string", "array", "object".
    const char* type_name() const;

    // Elements or members; 1 for a scalar and 0 for null, as nlohmann counts (and iterates).
    size_t size() const;
    bool empty() const { return size() == 0; }
    Iterator begin() const;
    Iterator end() const;
    // The member of that name (end() when there is none, or this is no object).
    Iterator find(std::string_view name) const;
    bool contains(std::string_view name) const;
    // The member of that name, or the element at that place; throws std::out_of_range when absent.
    JsonNode at(std::string_view name) const;
    JsonNode at(size_t place) const;
    // The member of that name as T, or the fallback when there is none.
    template <class T>
    T value(std::string_view name, T fallback) const {
        if (!is_object()) throw std::runtime_error(std::string("cannot use value() with ") + type_name());
        uint32_t member = MemberIndex(name);
        return member == noMember ? fallback : JsonNode(slots, member).template get<T>();
    }
    std::string value(std::string_view name, const char* fallback) const {
        return value(name, std::string(fallback));
    }

    // The string's bytes; throws unless this is a string.
    std::string_view string_view() const;

    // nlohmann's conversions for the types read most (numbers from any number or boolean, bool,
    // strings, lists of them); any other type through an exact nlohmann copy. Throws
    // std::runtime_error where nlohmann would throw its type error.
    template <class T>
    T get() const {
        T value{};
        get_to(value);
        return value;
    }
    template <class T>
    void get_to(T& value) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!is_boolean())
                throw std::runtime_error(std::string("type must be boolean, but is ") + type_name());
            value = Slot().boolean;
        } else if constexpr (std::is_arithmetic_v<T>) {
            const JsonSlot& slot = Slot();
            switch (slot.kind) {
                case JsonSlot::Kind::integer:
                    value = static_cast<T>(slot.integer);
                    return;
                case JsonSlot::Kind::unsignedInteger:
                    value = static_cast<T>(slot.unsignedInteger);
                    return;
                case JsonSlot::Kind::floating:
                    value = static_cast<T>(slot.floating);
                    return;
                case JsonSlot::Kind::boolean:
                    // nlohmann reads its own three number types from numbers only.
                    if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
                                  std::is_same_v<T, double>)
                        throw std::runtime_error("type must be number, but is boolean");
                    value = static_cast<T>(slot.boolean);
                    return;
                default:
                    throw std::runtime_error(std::string("type must be number, but is ") + type_name());
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            value.assign(string_view());
        } else if constexpr (IsVector<T>::value) {
            if (!is_array())
                throw std::runtime_error(std::string("type must be array, but is ") + type_name());
            T list;
            list.reserve(size());
            for (JsonNode element : *this) element.get_to(list.emplace_back());
            value = std::move(list);
        } else {
            ToJson().get_to(value);
        }
    }

    // The same value as an nlohmann tree.
    nlohmann::json ToJson() const;
    // nlohmann's compact text of the value.
    std::string dump() const { return ToJson().dump(); }

  private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    static constexpr uint32_t noMember = UINT32_MAX;
    // The slot of the member of that name, or noMember.
    uint32_t MemberIndex(std::string_view name) const;
    const JsonSlot& Slot() const { return slots[index]; }
    JsonSlot::Kind Kind() const { return slots[index].kind; }
    bool IsContainer() const { return is_array() || is_object(); }

    const JsonSlot* slots;
    uint32_t index;
};

// Walks an array's elements or an object's members in document order.
class JsonNode::Iterator {
  public:
    Iterator(const JsonSlot* slots, uint32_t index) : slots(slots), index(index) {}
    JsonNode operator*() const { return JsonNode(slots, index); }
    JsonNode value() const { return JsonNode(slots, index); }
    std::string_view key() const { return {slots[index].key, slots[index].keyLength}; }
    Iterator& operator++() {
        index = slots[index].next;
        return *this;
    }
    bool operator==(const Iterator& other) const { return index == other.index; }
    bool operator!=(const Iterator& other) const { return index != other.index; }
    struct Arrow {
        JsonNode node;
        const JsonNode* operator->() const { return &node; }
    };
    Arrow operator->() const { return {JsonNode(slots, index)}; }

  private:
    const JsonSlot* slots;
    uint32_t index;
};

inline JsonNode::Iterator JsonNode::begin() const {
    return Iterator(slots, IsContainer() ? index + 1 : index);
}
// As in nlohmann, a scalar is a range of itself and null an empty one.
inline JsonNode::Iterator JsonNode::end() const {
    return Iterator(slots, is_null() ? index : Slot().next);
}
inline bool JsonNode::contains(std::string_view name) const {
    return find(name) != end();
}

}  // namespace engine
