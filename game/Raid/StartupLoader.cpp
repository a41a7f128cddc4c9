// The start-up load run by the scene until the game controller takes it over: the configuration
// tables, every save file, and the records that the driver's dump-state writes.
#include "Raid/StartupLoader.h"

#include <string>
#include <utility>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Role/Buff/BuffConfigLoader.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace {

const std::vector<std::string>& RecordNames() {
    static const std::vector<std::string> names{
        "BasicInformation", "RankedTierData", "FacilityData", "CollectionDataList",
        "MailDataList",     "TaskDataList",   "SettingData",  "MainPlayerEquipmentData"};
    return names;
}

const std::vector<std::pair<std::string, ItemStoreArea>>& GridNames() {
    static const std::vector<std::pair<std::string, ItemStoreArea>> names{
        {"warehouseItemGridEntity", ItemStoreArea::warehouseArea},
        {"backpackItemGridEntity", ItemStoreArea::backpackArea},
        {"safeBoxItemGridEntity", ItemStoreArea::safeBoxArea},
        {"weaponItemGridEntity", ItemStoreArea::weaponArea},
        {"bulletCarrierItemGridEntity", ItemStoreArea::bulletCarrierArea},
        {"searchItemGridEntity", ItemStoreArea::searchArea},
    };
    return names;
}

std::string& RefusalText() {
    static std::string text;
    return text;
}

bool& SavesLoadedFlag() {
    static bool isLoaded = false;
    return isLoaded;
}

}  // namespace

bool RunStartupLoad() {
    if (!DataConfigManager::Instance() || !LocalStorage::Instance() || !GameDataStorage::Instance()) {
        engine::Log::Error("启动加载失败：缺少数据管理器");
        return false;
    }
    // The saves are read even when the tables failed, so a later save never overwrites them with defaults.
    bool isConfigLoaded = LoadConfigTablesStep();
    return LoadSavesStep() && isConfigLoaded;
}

const std::string& StartupRefusal() {
    return RefusalText();
}

bool AreSavesLoaded() {
    return SavesLoadedFlag();
}

void WriteSaveState(nlohmann::json& state) {
    // Before the load there is nothing saved to show.
    if (!SavesLoadedFlag()) return;
    auto* storage = LocalStorage::Instance();
    auto* data = GameDataStorage::Instance();
    for (const auto& name : RecordNames())
        state[name] = storage ? storage->GetRecordJson(name) : nlohmann::json();
    for (const auto& [name, area] : GridNames()) {
        auto grid = data ? data->GetItemGridEntity(area) : nullptr;
        state[name] = grid ? nlohmann::json(*grid) : nlohmann::json();
    }
    state["teammateBackpackItemGridEntity"] = data && data->teammateBackpackItemGridEntity
                                                  ? nlohmann::json(*data->teammateBackpackItemGridEntity)
                                                  : nlohmann::json();
}

bool LoadConfigTablesStep() {
    auto* config = DataConfigManager::Instance();
    if (!config) return false;
    bool isConfigLoaded = config->LoadAllDataConfig();
    // Roles point into this list, so it is set once, before any role can get a buff.
    BuffConfigLoader::LoadInto(*config);
    return isConfigLoaded;
}

bool LoadSavesStep() {
    auto* storage = LocalStorage::Instance();
    if (!storage) return false;
    storage->LoadAllDataThenDoInit();
    RefusalText() = storage->GetStartRefusal();
    if (storage->IsStartRefused()) {
        if (auto* app = engine::Application::Current()) app->Quit();
        return false;
    }
    SavesLoadedFlag() = true;
    return true;
}
