// Reads the (key,value)(key,value) pair lists of table cells and buff parameters.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tools/Structure/OrderedDictionary.h"
#include "Tools/Util/EnumExtensions.h"

// A key or value text that cannot become the asked type; the whole parse is refused.
class ParseError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class ParseToDictionary {
  public:
    // One well-formed group: its trimmed key and value texts, and the group as written.
    struct PairText {
        std::string key;
        std::string value;
        std::string group;
    };

    template <typename TKey, typename TValue>
    static OrderedDictionary<TKey, TValue> Parse(std::string_view input) {
        OrderedDictionary<TKey, TValue> result;
        for (auto& pair : ReadPairTexts(input)) {
            TKey key = ParseValue<TKey>(pair.key);
            if constexpr (std::is_same_v<TKey, std::string>)
                if (key.empty()) throw ParseError("键为空: " + pair.group);
            TValue value = ParseValue<TValue>(pair.value);
            result.Set(key, std::move(value));
        }
        return result;
    }

    template <typename TKey, typename TValue>
    static std::vector<std::pair<TKey, TValue>> ParseToList(std::string_view input) {
        std::vector<std::pair<TKey, TValue>> result;
        for (auto& pair : ReadPairTexts(input)) {
            TKey key = ParseValue<TKey>(pair.key);
            TValue value = ParseValue<TValue>(pair.value);
            result.emplace_back(std::move(key), std::move(value));
        }
        return result;
    }

    // A value that is no integer is a warning and a skipped group, not an error.
    static OrderedDictionary<std::string, int> ParseStringInt(std::string_view input);
    // A bad value is skipped with a warning; a bad key refuses the whole parse.
    static OrderedDictionary<int, float> ParseIntFloat(std::string_view input);

    template <typename T>
    static T ParseValue(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else if constexpr (IsOptionalEnum<T>::value) {
            if (text.empty()) return std::nullopt;
            return ParseValue<typename T::value_type>(text);
        } else if constexpr (std::is_enum_v<T>) {
            if (text.empty()) return static_cast<T>(0);
            if (auto member = EnumExtensions::TryParse<T>(text, true)) return *member;
            // A number must be a member's own: a cast would make any number a value of T.
            if (auto number = TryParseNumber<std::underlying_type_t<T>>(text)) {
                auto value = static_cast<T>(*number);
                if (EnumExtensions::IsDefined(value)) return value;
                throw ParseError("枚举没有值为 " + std::string(text) + " 的成员");
            }
            throw ParseError("无法转换为枚举: " + std::string(text));
        } else if constexpr (std::is_same_v<T, bool>) {
            if (text.empty()) return false;
            if (EnumExtensions::EqualsIgnoreCase(text, "true")) return true;
            if (EnumExtensions::EqualsIgnoreCase(text, "false")) return false;
            throw ParseError("无法转换为布尔值: " + std::string(text));
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (text.empty()) return T{};
            if (auto number = TryParseNumber<T>(text)) return *number;
            throw ParseError("无法转换为数字: " + std::string(text));
        } else {
            static_assert(sizeof(T) == 0, "ParseValue: unsupported type");
        }
    }

    // Decimal text with an optional sign (and for floats a "." point and exponent), nothing else;
    // never depends on the process locale.
    template <typename T>
    static std::optional<T> TryParseNumber(std::string_view text) {
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
        }
        if (text.empty()) return std::nullopt;
        T number{};
        const char* first = text.data();
        const char* last = text.data() + text.size();
        std::from_chars_result read;
        if constexpr (std::is_floating_point_v<T>)
            read = std::from_chars(first, last, number, std::chars_format::general);
        else
            read = std::from_chars(first, last, number);
        if (read.ec != std::errc() || read.ptr != last) return std::nullopt;
        return number;
    }

    // Steps shared by every form: normalise brackets and spaces, cut groups, split each at its
    // one comma. Malformed groups are reported and left out.
    static std::vector<PairText> ReadPairTexts(std::string_view input);

    // Trims Unicode white space (tabs, line breaks, the ideographic space, ...) from both ends.
    static std::string Trim(std::string_view text);

    static void WarnBadPair(std::string_view group);

  private:
    template <typename T>
    struct IsOptionalEnum : std::false_type {};
    template <typename E>
    struct IsOptionalEnum<std::optional<E>> : std::is_enum<E> {};
};
