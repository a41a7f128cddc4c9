// Every player record but the raid settings and the snapshot pool, as one bundle for the cloud save.
#include "Save/CloudArchiveData.h"

#include <type_traits>

namespace {

// The archive carries no cell maps: the grids are rebuilt from their items after a download.
template <class Json>
void WriteArchive(Json& json, const CloudArchiveData& data) {
    RecordCodec::ToJson(json, data);
    RecordCodec::ForEachField(data, [&](const char* name, const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::shared_ptr<ItemGridEntity>>)
            if (member) json[name].erase("cellMap");
    });
}

// The archive writes an absent item state as a state of default values instead of null.
void FillAbsentStates(nlohmann::ordered_json& value) {
    if (value.is_array()) {
        for (auto& element : value) FillAbsentStates(element);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "itemEntityData" && it.value().is_null())
            RecordCodec::ToJson(it.value(), ItemEntityData());
        else
            FillAbsentStates(it.value());
    }
}

}  // namespace

std::string CloudArchiveData::ToIndentedText(const CloudArchiveData& archive) {
    nlohmann::ordered_json json;
    WriteArchive(json, archive);
    FillAbsentStates(json);
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void to_json(nlohmann::json& j, const CloudArchiveData& data) {
    WriteArchive(j, data);
}

void from_json(const nlohmann::json& j, CloudArchiveData& data) {
    if (!j.is_object()) return;
    RecordCodec::FromJson(j, data);
}
