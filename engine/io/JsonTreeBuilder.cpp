// RapidJSON reads the text (strict grammar, UTF-8 checked, numbers handed over as text) and the
// tree is built with nlohmann's own types, so its users see no difference.
#include "engine/io/JsonTreeBuilder.h"

#include "engine/io/JsonScan.h"

namespace engine {

// Runs the builder as RapidJSON's event handler over a private buffer. Strings are copied into the
// tree, so the buffer can go when this returns.
std::optional<nlohmann::json> JsonTreeBuilder::Build(std::string_view text, int maxDepth, bool* isTooDeep) {
    std::vector<char> buffer;
    JsonTreeBuilder builder;
    // A negative depth leaves the limit at SIZE_MAX; 0 still accepts a lone scalar but no array or
    // object.
    if (maxDepth >= 0) builder.maxOpen = static_cast<size_t>(maxDepth);
    builder.mayDecodeSurrogate = JsonScan::MayDecodeSurrogate(text);
    bool isRead = JsonScan::Read(text, buffer, builder);
    // Set on failure too, so the caller can tell a nesting refusal from any other.
    if (isTooDeep) *isTooDeep = builder.isTooDeep;
    if (!isRead || !builder.hasRoot) return std::nullopt;
    return std::move(builder.root);
}

// Returns where the value now lies, so that the start events can push that address on `open`; null
// means a second root and stops the reading.
nlohmann::json* JsonTreeBuilder::Place(nlohmann::json&& value) {
    if (open.empty()) {
        if (hasRoot) return nullptr;
        hasRoot = true;
        root = std::move(value);
        return &root;
    }
    nlohmann::json& parent = *open.back();
    if (parent.is_array()) {
        auto& elements = parent.get_ref<nlohmann::json::array_t&>();
        elements.push_back(std::move(value));
        return &elements.back();
    }
    // A repeated key keeps its last value, as nlohmann's parser does.
    nlohmann::json& member = parent.get_ref<nlohmann::json::object_t&>()[std::move(key)];
    // An earlier value under this key is already closed, so no pointer in `open` leads into what
    // is overwritten here.
    member = std::move(value);
    return &member;
}

bool JsonTreeBuilder::Null() {
    // The argument becomes a JSON null; the result compared is the address of its place in the
    // tree.
    return Place(nullptr) != nullptr;
}
bool JsonTreeBuilder::Bool(bool value) {
    return Place(value) != nullptr;
}
// Numbers come as text (kParseNumbersAsStringsFlag); the typed events are never called.
bool JsonTreeBuilder::Int(int) {
    return false;
}
bool JsonTreeBuilder::Uint(unsigned) {
    return false;
}
bool JsonTreeBuilder::Int64(int64_t) {
    return false;
}
bool JsonTreeBuilder::Uint64(uint64_t) {
    return false;
}
bool JsonTreeBuilder::Double(double) {
    return false;
}

bool JsonTreeBuilder::RawNumber(const char* text, unsigned length, bool) {
    JsonScan::Number number;
    // Stopping here makes Build return nothing, even though the number may be valid to nlohmann.
    if (!JsonScan::ReadNumber(text, length, number)) return false;
    switch (number.kind) {
        case JsonScan::Number::Kind::integer:
            return Place(number.integer) != nullptr;
        case JsonScan::Number::Kind::unsignedInteger:
            return Place(number.unsignedInteger) != nullptr;
        case JsonScan::Number::Kind::floating:
            break;
    }
    return Place(number.floating) != nullptr;
}

bool JsonTreeBuilder::String(const char* text, unsigned length, bool) {
    if (mayDecodeSurrogate && JsonScan::HasSurrogate(text, length)) return false;
    return Place(nlohmann::json(std::string(text, length))) != nullptr;
}

bool JsonTreeBuilder::StartObject() {
    // Tested before placing: with a limit of 2, the third bracket of [[[ finds two open containers
    // and is refused.
    if (open.size() >= maxOpen) {
        isTooDeep = true;
        return false;
    }
    nlohmann::json* object = Place(nlohmann::json::object());
    if (!object) return false;
    open.push_back(object);
    return true;
}

bool JsonTreeBuilder::Key(const char* text, unsigned length, bool) {
    if (mayDecodeSurrogate && JsonScan::HasSurrogate(text, length)) return false;
    // One string serves all levels: Place uses up the key when the member's value starts, before a
    // nested object can send its own keys.
    key.assign(text, length);
    return true;
}

bool JsonTreeBuilder::EndObject(unsigned) {
    // The reader sends an end only after its start was accepted, so `open` is not empty here.
    open.pop_back();
    return true;
}

bool JsonTreeBuilder::StartArray() {
    // Arrays and objects count towards the same limit.
    if (open.size() >= maxOpen) {
        isTooDeep = true;
        return false;
    }
    nlohmann::json* array = Place(nlohmann::json::array());
    if (!array) return false;
    open.push_back(array);
    return true;
}

bool JsonTreeBuilder::EndArray(unsigned) {
    open.pop_back();
    return true;
}

}  // namespace engine
