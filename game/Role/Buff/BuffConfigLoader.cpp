// Buff definitions from JSON: fields by name, enums by member name, effects by kind name.
#include "Role/Buff/BuffConfigLoader.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "DataConfig/ConfigCellReader.h"
#include "Role/Buff/AddPropertyValue.h"
#include "Role/Buff/GetDamageApply.h"
#include "Role/Buff/SubPropertyValue.h"
#include "Services/DataConfigManager.h"
#include "Tools/Parse/ParseToDictionary.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/Resources.h"

namespace {

using nlohmann::json;

// Turns the buff table's JSON text into BuffConfig records, all or nothing. LoadInto fetches the
// text and hands it to Parse, which fills one record per row through the cell readers; these throw
// a ConfigCellError naming the cell, and Parse turns it into a message with row and column. The
// first error ends the load and leaves the manager's buffConfigs as they were. Effects are looked
// up by kind name and shared between records.
constexpr std::string_view tableName = "buffConfig_list";

// Every cell goes through the tables' checked reader: a number outside its column's range or a
// value of the wrong kind is refused, naming the cell.
template <class T>
void Read(const json& entry, const char* name, T& field) {
    auto it = entry.find(name);
    // A missing or null cell is no error: the field keeps the default of BuffConfig.
    if (it == entry.end() || it->is_null()) return;
    try {
        field = ConfigCellReader::ReadCell<T>(*it, name);
    } catch (const ConfigCellError&) {
        // This error already names its cell, so it passes unchanged instead of being wrapped again
        // by the general handler below.
        throw;
    } catch (const std::exception& e) {
        throw ConfigCellError(name, e.what());
    }
}

template <class E>
void ReadEnum(const json& entry, const char* name, E& field) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return;
    // An unknown member name falls through to the throw at the end, as does a cell that is neither
    // text nor number, such as true or an array.
    if (it->is_string()) {
        if (auto member = EnumExtensions::TryParse<E>(it->get<std::string>(), false)) {
            field = *member;
            return;
        }
    } else if (it->is_number()) {
        field = ConfigCellReader::ReadCell<E>(*it, name);
        return;
    }
    throw ConfigCellError(name, std::string(name) + " 的值无效: " + it->dump());
}

void ReadEffect(const json& entry, const char* name, std::shared_ptr<BuffBase>& field) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return;
    if (it->is_string()) {
        const std::string& kind = it->get_ref<const std::string&>();
        // An empty kind means the same as a missing cell: the hook has no effect.
        if (kind.empty()) return;
        // The assignment is the test: GetEffect returns null for an unknown kind, and the code
        // then falls through to the error.
        if ((field = BuffConfigLoader::GetEffect(kind))) return;
    }
    throw ConfigCellError(name, std::string(name) + " 的效果类型未知: " + it->dump());
}

void ReadBuffConfig(const json& entry, BuffConfig& config) {
    Read(entry, "buffId", config.buffId);
    Read(entry, "buffName", config.buffName);
    Read(entry, "buffDescription", config.buffDescription);
    Read(entry, "buffIcon", config.buffIcon);
    Read(entry, "priority", config.priority);
    Read(entry, "maxStack", config.maxStack);
    Read(entry, "buffParamsDescription", config.buffParamsDescription);
    Read(entry, "buffParams", config.buffParams);
    Read(entry, "isForever", config.isForever);
    Read(entry, "duration", config.duration);
    Read(entry, "tickTime", config.tickTime);
    Read(entry, "isReduceStackOnCreate", config.isReduceStackOnCreate);
    Read(entry, "isReduceStackOnHit", config.isReduceStackOnHit);
    Read(entry, "isReduceStackOnBehurt", config.isReduceStackOnBehurt);
    Read(entry, "isReduceStackOnHarmed", config.isReduceStackOnHarmed);
    Read(entry, "isReduceStackOnRecover", config.isReduceStackOnRecover);
    Read(entry, "isReduceStackOnKill", config.isReduceStackOnKill);
    Read(entry, "isReduceStackOnKillEliteOrBoss", config.isReduceStackOnKillEliteOrBoss);
    Read(entry, "isReduceStackOnBekill", config.isReduceStackOnBekill);
    Read(entry, "isReduceStackOnRelife", config.isReduceStackOnRelife);
    ReadEnum(entry, "buffUpdateAddType", config.buffUpdateAddType);
    ReadEnum(entry, "buffUpdateRemoveType", config.buffUpdateRemoveType);
    ReadEffect(entry, "OnCreate", config.OnCreate);
    ReadEffect(entry, "OnRemove", config.OnRemove);
    ReadEffect(entry, "OnTick", config.OnTick);
    ReadEffect(entry, "OnHit", config.OnHit);
    ReadEffect(entry, "OnBehurt", config.OnBehurt);
    ReadEffect(entry, "OnHarmed", config.OnHarmed);
    ReadEffect(entry, "OnRecover", config.OnRecover);
    ReadEffect(entry, "OnKill", config.OnKill);
    ReadEffect(entry, "OnKillEliteOrBoss", config.OnKillEliteOrBoss);
    ReadEffect(entry, "OnBekill", config.OnBekill);
    ReadEffect(entry, "OnRelife", config.OnRelife);
    std::string error;
    // This must stay the last step, since it needs both buffParams and all the effects to be read.
    // Its errors are reported under the buffParams column, whichever hook asked for the pairs.
    if (!BuffConfigLoader::ReadProperties(config, error)) throw ConfigCellError("buffParams", error);
}

}  // namespace

std::shared_ptr<BuffBase> BuffConfigLoader::GetEffect(std::string_view kind) {
    // Effects carry no state of their own, so every definition shares one asset per kind.
    static const auto addPropertyValue = std::make_shared<AddPropertyValue>();
    static const auto subPropertyValue = std::make_shared<SubPropertyValue>();
    static const auto getDamageApply = std::make_shared<GetDamageApply>();
    // Names must match exactly, including case. A new effect class needs a line here, or each row
    // that names it is refused.
    if (kind == "AddPropertyValue") return addPropertyValue;
    if (kind == "SubPropertyValue") return subPropertyValue;
    if (kind == "GetDamageApply") return getDamageApply;
    return nullptr;
}

bool BuffConfigLoader::ReadProperties(BuffConfig& config, std::string& error) {
    // Cleared first, so that a record without pair effects, or one that fails below, holds no
    // pairs from an earlier call.
    config.buffProperties.clear();
    // All eleven hooks must be listed. If a pair-reading effect sat only on a hook left out here,
    // its levels would not be read and the buff would change nothing when applied.
    const std::shared_ptr<BuffBase> hooks[] = {config.OnCreate,  config.OnRemove, config.OnTick,
                                               config.OnHit,     config.OnBehurt, config.OnHarmed,
                                               config.OnRecover, config.OnKill,   config.OnKillEliteOrBoss,
                                               config.OnBekill,  config.OnRelife};
    // Without a pair-reading effect the parameters are not parsed at all, so text in another form
    // does not fail the row.
    if (std::none_of(std::begin(hooks), std::end(hooks),
                     [](const auto& hook) { return hook && hook->ReadsPropertyPairs(); }))
        return true;
    std::vector<std::vector<BuffConfig::PropertyPair>> levels;
    levels.reserve(config.buffParams.size());
    for (size_t level = 0; level < config.buffParams.size(); ++level) {
        // Levels count from 1 in messages: index 0 is reported as level 1.
        const std::string where = "Buff " + config.buffName + " 的" + std::to_string(level + 1) + "级参数";
        OrderedDictionary<std::string, float> pairs;
        try {
            pairs = ParseToDictionary::Parse<std::string, float>(config.buffParams[level]);
        } catch (const std::exception& e) {
            error = where + "无法读取: " + e.what();
            return false;
        }
        // A level without pairs still adds its empty list, which keeps entry i of the result
        // matched to entry i of buffParams.
        std::vector<BuffConfig::PropertyPair>& properties = levels.emplace_back();
        for (const auto& [key, value] : pairs) {
            auto member = EnumExtensions::TryParse<BuffPropertyKey>(key, false);
            if (!member) {
                error = where + "有未知的属性: \"" + key + "\"";
                return false;
            }
            properties.push_back({*member, value});
        }
    }
    // Stored only after all levels were read, so an error in level 3 does not leave levels 1 and 2
    // behind.
    config.buffProperties = std::move(levels);
    return true;
}

std::optional<std::vector<BuffConfig>> BuffConfigLoader::Parse(std::string_view jsonText,
                                                               std::string& error) {
    json document;
    try {
        document = engine::JsonText::ParseOrThrow(jsonText);
    } catch (const json::exception& e) {
        error = "配置表 " + std::string(tableName) + " 加载失败: JSON 无法解析: " + e.what();
        return std::nullopt;
    }
    if (!document.is_array()) {
        error = "配置表 " + std::string(tableName) + " 加载失败: 内容不是数组";
        return std::nullopt;
    }
    std::vector<BuffConfig> configs;
    std::set<int32_t> ids;
    for (size_t i = 0; i < document.size(); ++i) {
        const std::string row = ConfigCellReader::RowName(tableName, i);
        if (!document[i].is_object()) {
            error = row + " 加载失败: 该行不是对象";
            return std::nullopt;
        }
        // A new record for each row, so a missing cell takes the default and not the value of the
        // row before.
        BuffConfig config;
        try {
            ReadBuffConfig(document[i], config);
        } catch (const ConfigCellError& e) {
            error = row + " " + e.CellName() + " 列 加载失败: " + e.what();
            return std::nullopt;
        }
        // Insert reports false for an id already seen: with ids 3, 5, 3 the third row is refused
        // and the whole table with it.
        if (!ids.insert(config.buffId).second) {
            error = row + " buffId 列 加载失败: Buff编号重复: " + std::to_string(config.buffId);
            return std::nullopt;
        }
        configs.push_back(std::move(config));
    }
    return configs;
}

bool BuffConfigLoader::LoadInto(DataConfigManager& manager) {
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Log::Error("找不到Buff配置资源 " + std::string(resourcePath));
        return false;
    }
    std::string error;
    auto configs = Parse(*text, error);
    if (!configs) {
        engine::Log::Error(error);
        return false;
    }
    // Reached only with a complete table, which replaces the old list as a whole; the two failures
    // above return before touching it.
    manager.buffConfigs = std::move(*configs);
    return true;
}
