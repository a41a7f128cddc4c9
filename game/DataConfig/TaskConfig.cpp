// Reading a task row; its predecessor cell may be missing or null.
#include "DataConfig/TaskConfig.h"

void from_json(const nlohmann::json& j, TaskConfig& config) {
    TaskConfig defaults;
    config.taskName = j.value("taskName", defaults.taskName);
    config.taskId = j.value("taskId", defaults.taskId);
    config.taskType = j.value("taskType", defaults.taskType);
    config.warType = j.value("warType", defaults.warType);
    config.mapId = j.value("mapId", defaults.mapId);
    config.needCount = j.value("needCount", defaults.needCount);
    config.targetType = j.value("targetType", defaults.targetType);
    config.isSingleGame = j.value("isSingleGame", defaults.isSingleGame);
    config.experience = j.value("experience", defaults.experience);
    config.silverCoin = j.value("silverCoin", defaults.silverCoin);
    config.predecessorTaskId.reset();
    auto predecessor = j.find("predecessorTaskId");
    if (predecessor != j.end() && !predecessor->is_null())
        config.predecessorTaskId = predecessor->get<int32_t>();
    config.imgSrc = j.value("imgSrc", defaults.imgSrc);
}

void to_json(nlohmann::json& j, const TaskConfig& config) {
    j = nlohmann::json{{"taskName", config.taskName},     {"taskId", config.taskId},
                       {"taskType", config.taskType},     {"warType", config.warType},
                       {"mapId", config.mapId},           {"needCount", config.needCount},
                       {"targetType", config.targetType}, {"isSingleGame", config.isSingleGame},
                       {"experience", config.experience}, {"silverCoin", config.silverCoin},
                       {"imgSrc", config.imgSrc}};
    if (config.predecessorTaskId)
        j["predecessorTaskId"] = *config.predecessorTaskId;
    else
        j["predecessorTaskId"] = nullptr;
}
