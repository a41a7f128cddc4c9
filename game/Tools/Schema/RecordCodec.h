// Everything a save does with a described record, from its RecordSchema alone: the JSON both ways,
// the compact text of the files (members in field order), the change fingerprint and the load checks.
// Values are integers, enums, booleans, strings, lists, shared or nested described records. The
// reading side is written once for any tree answering with nlohmann's names (nlohmann::json, or the
// flat engine::JsonNode the start-up reads through).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Tools/Schema/RecordSchema.h"
#include "engine/io/JsonOrderedObject.h"

class RecordCodec {
  public:
    // Calls fn(name, member) for each field of the record, in field order.
    template <DescribedRecord T, class Fn>
    static void ForEachField(const T& record, Fn&& fn) {
        std::apply([&](const auto&... field) { (fn(field.name, record.*(field.member)), ...); },
                   RecordSchema<T>::fields);
    }

    // The record as a JSON object (json or ordered_json: the latter keeps the field order).
    template <class Json, DescribedRecord T>
    static void ToJson(Json& json, const T& record) {
        json = Json::object();
        ForEachField(record, [&](const char* name, const auto& member) { ValueToJson(json[name], member); });
    }

    // Fields missing from the JSON get the value of a default-made record; unknown members are
    // ignored; a member of the wrong JSON kind throws.
    template <DescribedRecord T, class Tree>
    static void FromJson(const Tree& json, T& record) {
        if (!json.is_object())
            throw std::runtime_error("a record must be an object, not " + std::string(json.type_name()));
        const T defaults{};
        auto readFields = [&](const auto& members) {
            std::apply(
                [&](const auto&... field) {
                    (ReadMember(members, field.name, record.*(field.member), defaults.*(field.member)), ...);
                },
                RecordSchema<T>::fields);
        };
        // The flat tree's members are looked up in field order, which is the order the files write.
        if constexpr (std::is_same_v<Tree, engine::JsonNode>)
            readFields(engine::JsonOrderedObject(json));
        else
            readFields(json);
    }

    // The compact JSON text of the record, written straight from the fields, over `out`.
    template <class T>
    static void Text(const T& record, std::string& out) {
        out.clear();
        AppendText(out, record);
    }
    template <class T>
    static std::string Text(const T& record) {
        std::string out;
        AppendText(out, record);
        return out;
    }

    // Every field flat into bytes, over `out`: equal bytes mean equal records (each value is
    // self-delimiting and each list carries its length, so no two records give the same bytes).
    template <class T>
    static void Print(const T& record, std::string& out) {
        out.clear();
        AppendPrint(out, record);
    }
    template <class T>
    static std::string Print(const T& record) {
        std::string out;
        AppendPrint(out, record);
        return out;
    }

    // Whether the JSON can be this record: an object (or null) holding at least one of its fields,
    // none of them of another JSON kind (an absent shared record may be null).
    template <DescribedRecord T, class Tree>
    static bool IsShapeOf(const Tree& json) {
        if (json.is_null()) return true;
        if (!json.is_object()) return false;
        if (json.empty()) return true;
        size_t known = 0;
        bool isKindOk = true;
        std::apply(
            [&](const auto&... field) {
                auto one = [&](const auto& f) {
                    auto found = json.find(f.name);
                    if (found == json.end()) return;
                    ++known;
                    using M = typename std::decay_t<decltype(f)>::MemberType;
                    if (!found->is_null() && !IsKindOf<M>(*found)) isKindOk = false;
                };
                (one(field), ...);
            },
            RecordSchema<T>::fields);
        return isKindOk && known > 0;
    }

    // The value rules of the record's fields over the JSON (nested records by their own rules);
    // members the record does not know hold 32-bit integers. False with the reason.
    template <DescribedRecord T, class Tree>
    static bool CheckValues(const Tree& json, std::string& error) {
        if (!json.is_object()) return CheckForeign(json, "", error);
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Compared as C strings: a name with a NUL in it counts as its part before the NUL.
            std::string_view key = it.key();
            key = key.substr(0, key.find('\0'));
            bool isKnown = false;
            bool isOk = true;
            std::apply(
                [&](const auto&... field) {
                    auto one = [&](const auto& f) {
                        if (isKnown || key != f.name) return;
                        isKnown = true;
                        using M = typename std::decay_t<decltype(f)>::MemberType;
                        isOk = CheckField<M>(it.value(), f.name, f.rule, error);
                    };
                    (one(field), ...);
                },
                RecordSchema<T>::fields);
            if (!isKnown) isOk = CheckForeign(it.value(), it.key(), error);
            if (!isOk) return false;
        }
        return true;
    }

  private:
    template <class M>
    struct IsList : std::false_type {};
    template <class E>
    struct IsList<std::vector<E>> : std::true_type {
        using Element = E;
    };
    template <class M>
    struct IsShared : std::false_type {};
    template <class E>
    struct IsShared<std::shared_ptr<E>> : std::true_type {
        using Element = E;
    };
    template <class M>
    static constexpr bool isInteger =
        (std::is_integral_v<M> && !std::is_same_v<M, bool>) || std::is_enum_v<M>;

    template <class Json, class M>
    static void ValueToJson(Json& json, const M& value) {
        if constexpr (DescribedRecord<M>) {
            ToJson(json, value);
        } else if constexpr (IsShared<M>::value) {
            if (value)
                ValueToJson(json, *value);
            else
                json = nullptr;
        } else if constexpr (IsList<M>::value) {
            json = Json::array();
            for (const auto& element : value) ValueToJson(json.emplace_back(), element);
        } else if constexpr (std::is_enum_v<M>) {
            json = static_cast<std::underlying_type_t<M>>(value);
        } else {
            json = value;
        }
    }

    template <class Tree, class M>
    static void ReadMember(const Tree& json, const char* name, M& member, const M& fallback) {
        auto found = json.find(name);
        if (found == json.end())
            member = fallback;
        else
            ReadValue(*found, member);
    }

    template <class Tree, class M>
    static void ReadValue(const Tree& json, M& value) {
        if constexpr (DescribedRecord<M>) {
            FromJson(json, value);
        } else if constexpr (IsShared<M>::value) {
            if (json.is_null()) {
                value = nullptr;
                return;
            }
            auto made = std::make_shared<typename IsShared<M>::Element>();
            ReadValue(json, *made);
            value = std::move(made);
        } else if constexpr (IsList<M>::value) {
            if (!json.is_array())
                throw std::runtime_error("a list must be an array, not " + std::string(json.type_name()));
            M list;
            list.reserve(json.size());
            for (const auto& element : json) ReadValue(element, list.emplace_back());
            value = std::move(list);
        } else if constexpr (std::is_enum_v<M> && !std::is_same_v<Tree, nlohmann::json>) {
            // An enum goes through its own nlohmann reader, which may take a name or report one; the
            // flat tree hands it plain integers only and leaves anything else to nlohmann's tree.
            if (!json.is_number_integer())
                throw std::runtime_error("an enum must be an integer, not " + std::string(json.type_name()));
            json.get_to(value);
        } else {
            json.get_to(value);
        }
    }

    template <class M, class Tree>
    static bool IsKindOf(const Tree& json) {
        if constexpr (IsShared<M>::value)
            return json.is_object();
        else if constexpr (DescribedRecord<M>)
            return json.is_object();
        else if constexpr (IsList<M>::value)
            return json.is_array();
        else if constexpr (std::is_same_v<M, bool>)
            return json.is_boolean();
        else if constexpr (std::is_same_v<M, std::string>)
            return json.is_string();
        else
            return json.is_number();
    }

    static void AppendInt(std::string& out, int64_t value) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
        out.append(buffer, static_cast<size_t>(end - buffer));
    }

    static void AppendString(std::string& out, const std::string& value) {
        // Plain ASCII needs no escaping; anything else is escaped as the JSON library writes it.
        bool isPlain = std::all_of(value.begin(), value.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        });
        if (isPlain)
            out.append(1, '"').append(value).append(1, '"');
        else
            out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class M>
    static void AppendText(std::string& out, const M& value) {
        if constexpr (DescribedRecord<M>) {
            out += '{';
            bool isFirst = true;
            ForEachField(value, [&](const char* name, const auto& member) {
                if (!isFirst) out += ',';
                isFirst = false;
                out.append(1, '"').append(name).append("\":");
                AppendText(out, member);
            });
            out += '}';
        } else if constexpr (IsShared<M>::value) {
            if (value)
                AppendText(out, *value);
            else
                out += "null";
        } else if constexpr (IsList<M>::value) {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                AppendText(out, value[i]);
            }
            out += ']';
        } else if constexpr (std::is_same_v<M, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<M, std::string>) {
            AppendString(out, value);
        } else {
            static_assert(isInteger<M>, "a saved value is an integer, enum, bool, string, list or record");
            AppendInt(out, static_cast<int64_t>(value));
        }
    }

    // Small values take one byte, others a marker and eight.
    static void PrintInt(std::string& out, int64_t value) {
        if (value >= 0 && value < 0x80) {
            out.push_back(static_cast<char>(value));
            return;
        }
        out.push_back(static_cast<char>(0x80));
        out.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }

    template <class M>
    static void AppendPrint(std::string& out, const M& value) {
        if constexpr (DescribedRecord<M>) {
            ForEachField(value, [&](const char*, const auto& member) { AppendPrint(out, member); });
        } else if constexpr (IsShared<M>::value) {
            out.push_back(value ? '\1' : '\0');
            if (value) AppendPrint(out, *value);
        } else if constexpr (IsList<M>::value) {
            PrintInt(out, static_cast<int64_t>(value.size()));
            for (const auto& element : value) AppendPrint(out, element);
        } else if constexpr (std::is_same_v<M, std::string>) {
            PrintInt(out, static_cast<int64_t>(value.size()));
            out.append(value);
        } else {
            PrintInt(out, static_cast<int64_t>(value));
        }
    }

    template <class Tree>
    static bool CheckInteger(const Tree& value, std::string_view name, const ValueRule& rule,
                             std::string& error) {
        auto fail = [&] {
            error = std::string(name) + " holds " + value.dump() + ", which no save can hold";
            return false;
        };
        if (value.is_number_float()) return fail();
        if (value.is_number_unsigned()) {
            uint64_t number = value.template get<uint64_t>();
            if (number > static_cast<uint64_t>(INT64_MAX) || static_cast<int64_t>(number) > rule.max)
                return fail();
            return static_cast<int64_t>(number) >= rule.min || fail();
        }
        int64_t number = value.template get<int64_t>();
        return (number >= rule.min && number <= rule.max) || fail();
    }

    template <class Tree>
    static bool CheckCount(const Tree& list, size_t maxCount, std::string_view name, std::string& error) {
        if (maxCount == 0 || list.size() <= maxCount) return true;
        error =
            std::string(name) + " has " + std::to_string(list.size()) + " entries, more than any save holds";
        return false;
    }

    template <class M, class Tree>
    static bool CheckField(const Tree& value, std::string_view name, const ValueRule& rule,
                           std::string& error) {
        if (value.is_number()) return CheckInteger(value, name, isInteger<M> ? rule : ValueRule(), error);
        if constexpr (IsList<M>::value) {
            using E = typename IsList<M>::Element;
            if (!value.is_array()) return CheckForeign(value, name, error);
            if (!CheckCount(value, rule.maxCount, name, error)) return false;
            for (const auto& element : value) {
                if constexpr (IsList<E>::value) {
                    // A list of lists (the cell map): every entry a list of numbers under the rule.
                    if (!element.is_array()) {
                        error = std::string(name) + " holds an entry that is no list";
                        return false;
                    }
                    if (!CheckCount(element, rule.maxInnerCount, name, error)) return false;
                    for (const auto& inner : element)
                        if (!inner.is_number() || !CheckInteger(inner, name, rule, error)) {
                            if (!inner.is_number())
                                error = std::string(name) + " holds a value that is no number";
                            return false;
                        }
                } else if (!CheckField<E>(element, name, rule, error)) {
                    return false;
                }
            }
            return true;
        } else if constexpr (IsShared<M>::value) {
            return CheckField<typename IsShared<M>::Element>(value, name, rule, error);
        } else if constexpr (DescribedRecord<M>) {
            return value.is_object() ? CheckValues<M>(value, error) : CheckForeign(value, name, error);
        } else {
            return CheckForeign(value, name, error);
        }
    }

    template <class Tree>
    static bool CheckForeign(const Tree& value, std::string_view name, std::string& error) {
        if (value.is_number()) return CheckInteger(value, name, ValueRule(), error);
        if (value.is_array()) {
            for (const auto& element : value)
                if (!CheckForeign(element, name, error)) return false;
            return true;
        }
        if (value.is_object())
            for (auto it = value.begin(); it != value.end(); ++it)
                if (!CheckForeign(it.value(), it.key(), error)) return false;
        return true;
    }
};

// The JSON functions of a described record, for nlohmann's conversions.
#define RAID_RECORD_JSON(Type)                                        \
    inline void to_json(nlohmann::json& json, const Type& record) {   \
        RecordCodec::ToJson(json, record);                            \
    }                                                                 \
    inline void from_json(const nlohmann::json& json, Type& record) { \
        RecordCodec::FromJson(json, record);                          \
    }
