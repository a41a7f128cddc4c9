// Reading a task row; its predecessor cell may be missing or null.
#include "DataConfig/TaskConfig.h"

#include "DataConfig/ConfigCellReader.h"
#include "engine/io/JsonOrderedObject.h"

// Converts a task between its table row and TaskConfig. Both row types go through the one
// template, which gives each plain column the default of a fresh TaskConfig and treats the
// predecessor separately because it is optional. from_json forwards to that template, and to_json
// writes the same keys back, so a column added to the class has to be added in both directions.
template <typename Row>
void ReadConfigRow(const Row& j, TaskConfig& config) {
    TaskConfig defaults;
    ConfigCellReader::Read(j, "taskName", config.taskName, defaults.taskName);
    ConfigCellReader::Read(j, "taskId", config.taskId, defaults.taskId);
    ConfigCellReader::Read(j, "taskType", config.taskType, defaults.taskType);
    ConfigCellReader::Read(j, "warType", config.warType, defaults.warType);
    ConfigCellReader::Read(j, "mapId", config.mapId, defaults.mapId);
    ConfigCellReader::Read(j, "needCount", config.needCount, defaults.needCount);
    ConfigCellReader::Read(j, "targetType", config.targetType, defaults.targetType);
    ConfigCellReader::Read(j, "isSingleGame", config.isSingleGame, defaults.isSingleGame);
    ConfigCellReader::Read(j, "experience", config.experience, defaults.experience);
    ConfigCellReader::Read(j, "silverCoin", config.silverCoin, defaults.silverCoin);
    // Cleared first, so that reading into a reused object does not keep the predecessor of the
    // earlier row when this one names none.
    config.predecessorTaskId.reset();
    if (auto predecessor = ConfigCellReader::FindCell(j, "predecessorTaskId"))
        config.predecessorTaskId = ConfigCellReader::ReadCell<int32_t>(*predecessor, "predecessorTaskId");
    ConfigCellReader::Read(j, "imgSrc", config.imgSrc, defaults.imgSrc);
}

void from_json(const nlohmann::json& j, TaskConfig& config) {
    ReadConfigRow(j, config);
}

// These two lines create the code for the row types callers may use, since the template body is
// not in the header; a further row type needs its own line.
template void ReadConfigRow(const nlohmann::json&, TaskConfig&);
template void ReadConfigRow(const engine::JsonOrderedObject&, TaskConfig&);

void to_json(nlohmann::json& j, const TaskConfig& config) {
    j = nlohmann::json{{"taskName", config.taskName},     {"taskId", config.taskId},
                       {"taskType", config.taskType},     {"warType", config.warType},
                       {"mapId", config.mapId},           {"needCount", config.needCount},
                       {"targetType", config.targetType}, {"isSingleGame", config.isSingleGame},
                       {"experience", config.experience}, {"silverCoin", config.silverCoin},
                       {"imgSrc", config.imgSrc}};
    // Tests whether an id is present, not its value, so a predecessor id of 0 is written as 0.
    // Without a predecessor the key is still written, as null, which reads back as no predecessor.
    if (config.predecessorTaskId)
        j["predecessorTaskId"] = *config.predecessorTaskId;
    else
        j["predecessorTaskId"] = nullptr;
}
