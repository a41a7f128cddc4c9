// Enum names and description texts: one table per enum, declared beside the enum with RAID_ENUM_TABLE.
#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

template <typename E>
struct EnumEntry {
    E value;
    const char* name;         // the member's name, exactly as table cells write it
    const char* description;  // shown text; nullptr when the member has none
};

// Specialised for every enum through RAID_ENUM_TABLE.
template <typename E>
struct EnumTable;

#define RAID_ENUM_TABLE(E, ...)                                          \
    template <>                                                          \
    struct EnumTable<E> {                                                \
        static const std::vector<EnumEntry<E>>& Entries() {              \
            static const std::vector<EnumEntry<E>> entries{__VA_ARGS__}; \
            return entries;                                              \
        }                                                                \
    }

class EnumExtensions {
  public:
    // The member's name; its number as text when the value is not a member.
    template <typename E>
    static std::string GetName(E value) {
        for (auto& e : EnumTable<E>::Entries())
            if (e.value == value) return e.name;
        return std::to_string(static_cast<long long>(value));
    }

    // The description text of a member, else its name.
    template <typename E>
    static std::string GetDescription(E value) {
        for (auto& e : EnumTable<E>::Entries())
            if (e.value == value) return e.description ? e.description : e.name;
        return std::to_string(static_cast<long long>(value));
    }

    // Exact name match first, then ASCII case-insensitive (Chinese names compare as bytes).
    template <typename E>
    static std::optional<E> TryParse(std::string_view name, bool ignoreCase = true) {
        for (auto& e : EnumTable<E>::Entries())
            if (name == e.name) return e.value;
        if (ignoreCase)
            for (auto& e : EnumTable<E>::Entries())
                if (EqualsIgnoreCase(name, e.name)) return e.value;
        return std::nullopt;
    }

    // First member, in ascending value order, whose description (or name) equals the text exactly.
    template <typename E>
    static E GetEnumValueFromDescription(std::string_view description) {
        std::vector<EnumEntry<E>> members = EnumTable<E>::Entries();
        std::stable_sort(members.begin(), members.end(),
                         [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return a.value < b.value; });
        for (auto& e : members)
            if (description == (e.description ? e.description : e.name)) return e.value;
        throw std::invalid_argument("No enum found with description: " + std::string(description));
    }

    template <typename E>
    static bool IsDefined(E value) {
        for (auto& e : EnumTable<E>::Entries())
            if (e.value == value) return true;
        return false;
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
            if (x != y) return false;
        }
        return true;
    }
};

// Usage:
//   enum class WarType { none = 0, normal = 1, secret = 2, topSecret = 3 };
//   RAID_ENUM_TABLE(WarType, {WarType::none, "none", nullptr}, {WarType::normal, "normal", nullptr}, ...);
