// RapidJSON reads the text (strict grammar, UTF-8 checked, numbers handed over as text) and the
// tree is built with nlohmann's own types, so its users see no difference.
#include "engine/io/JsonTreeBuilder.h"

// Baseline x86-64 has SSE2: the reader then skips white space and plain string runs 16 bytes at a time.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Decoded UTF-8 holding a UTF-16 surrogate (ED A0..BF): RapidJSON lets a lone escaped low
// surrogate through, nlohmann refuses it.
bool HasSurrogate(const char* text, unsigned length) {
    const char* end = text + length;
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\xED', end - p))) != nullptr;
         ++p)
        if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0) return true;
    return false;
}

// UTF-8 as nlohmann accepts it (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF).
// Checked over the whole text: outside strings any byte above 0x7F is a syntax error anyway.
bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight plain ASCII bytes at a time.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> JsonTreeBuilder::Build(std::string_view text, int maxDepth, bool* isTooDeep) {
    // Strings are decoded in place, in a copy of the text.
    constexpr unsigned flags =
        rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (!IsUtf8(text)) return std::nullopt;
    // The 16-byte scans may read up to 15 bytes past the end: they read zeros of our own.
    std::string buffer;
    buffer.reserve(text.size() + 16);
    buffer.assign(text);
    buffer.append(16, '\0');
    rapidjson::InsituStringStream stream(buffer.data());
    rapidjson::Reader reader;
    JsonTreeBuilder builder;
    if (maxDepth >= 0) builder.maxOpen = static_cast<size_t>(maxDepth);
    if (reader.Parse<flags>(stream, builder).IsError()) {
        if (isTooDeep) *isTooDeep = builder.isTooDeep;
        return std::nullopt;
    }
    // The reader takes a NUL byte for the end of the text; nlohmann reads on and refuses it.
    if (stream.Tell() != text.size() || !builder.hasRoot) return std::nullopt;
    return std::move(builder.root);
}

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
    member = std::move(value);
    return &member;
}

bool JsonTreeBuilder::Null() {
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

// As nlohmann reads them: an integer is signed when it has a minus, unsigned otherwise, and a
// double when it has a fraction, an exponent or does not fit 64 bits.
bool JsonTreeBuilder::RawNumber(const char* text, unsigned length, bool) {
    const char* end = text + length;
    bool isInteger = std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
    if (isInteger) {
        if (*text == '-') {
            int64_t value = 0;
            auto [ptr, ec] = std::from_chars(text, end, value);
            if (ec == std::errc() && ptr == end) return Place(value) != nullptr;
        } else {
            uint64_t value = 0;
            auto [ptr, ec] = std::from_chars(text, end, value);
            if (ec == std::errc() && ptr == end) return Place(value) != nullptr;
        }
    }
    // Out of range (overflow is an error to nlohmann, underflow is not): left to nlohmann.
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    return Place(value) != nullptr;
}

bool JsonTreeBuilder::String(const char* text, unsigned length, bool) {
    if (HasSurrogate(text, length)) return false;
    return Place(nlohmann::json(std::string(text, length))) != nullptr;
}

bool JsonTreeBuilder::StartObject() {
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
    if (HasSurrogate(text, length)) return false;
    key.assign(text, length);
    return true;
}

bool JsonTreeBuilder::EndObject(unsigned) {
    open.pop_back();
    return true;
}

bool JsonTreeBuilder::StartArray() {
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
