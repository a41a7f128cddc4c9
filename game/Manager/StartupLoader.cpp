// The start-up load run by the scene until the game controller takes it over: the configuration
// tables, every save file, and the records that the driver's dump-state writes.
#include "Manager/StartupLoader.h"

#include <string>
#include <utility>
#include <vector>

#include "Manager/DataConfigManager.h"
#include "Manager/GameDataStorage.h"
#include "Manager/LocalStorage.h"
#include "Role/Buff/BuffConfigLoader.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"

namespace {

// Loads the configuration tables and then the saves, and registers the state providers that expose
// the loaded records and grids to the driver. RunStartupLoad does this in one go;
// LoadConfigTablesStep followed by LoadSavesStep does it in two. Both ways share the refusal text,
// which is set after the saves are read, and both ask the application to quit when the storage
// refuses the start. Providers are registered only when the start was not refused.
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

// Holds the refusal text of the latest save load; StartupRefusal hands out a reference to it, so a
// later load changes what that reference shows.
std::string& RefusalText() {
    static std::string text;
    return text;
}

}  // namespace

bool RunStartupLoad() {
    auto* config = DataConfigManager::Instance();
    auto* storage = LocalStorage::Instance();
    if (!config || !storage || !GameDataStorage::Instance()) {
        engine::Log::Error("启动加载失败：缺少数据管理器");
        return false;
    }
    // A failure here is only remembered and returned at the end, since the saves must still be
    // read.
    bool isConfigLoaded = config->LoadAllDataConfig();
    // Roles point into this list, so it is set once, before any role can get a buff.
    BuffConfigLoader::LoadInto(*config);
    storage->LoadAllDataThenDoInit();
    // Copied before the check below, so the reason can still be read through StartupRefusal after
    // the quit request.
    RefusalText() = storage->GetStartRefusal();
    if (storage->IsStartRefused()) {
        if (auto* app = engine::Application::Current()) app->Quit();
        return false;
    }
    RegisterSaveStateProviders();
    return isConfigLoaded;
}

const std::string& StartupRefusal() {
    return RefusalText();
}

// Each provider looks its service up when it runs and keeps no pointer to it, so a service that is
// gone by then gives null JSON instead of a dangling access. The record name and the grid area are
// captured by value.
void RegisterSaveStateProviders() {
    for (const auto& name : RecordNames())
        engine::Driver::AddStateProvider(name, [name]() -> nlohmann::json {
            auto* storage = LocalStorage::Instance();
            return storage ? storage->GetRecordJson(name) : nlohmann::json();
        });
    for (const auto& [name, area] : GridNames())
        engine::Driver::AddStateProvider(name, [area]() -> nlohmann::json {
            auto* storage = GameDataStorage::Instance();
            auto grid = storage ? storage->GetItemGridEntity(area) : nullptr;
            return grid ? nlohmann::json(*grid) : nlohmann::json();
        });
    // Registered apart from the table because this grid is a member of the storage and is not
    // fetched by an ItemStoreArea.
    engine::Driver::AddStateProvider("teammateBackpackItemGridEntity", []() -> nlohmann::json {
        auto* storage = GameDataStorage::Instance();
        return storage && storage->teammateBackpackItemGridEntity
                   ? nlohmann::json(*storage->teammateBackpackItemGridEntity)
                   : nlohmann::json();
    });
}

// Goes through the same name tables as the registration; a provider added there outside the tables
// must be removed here by hand, as the teammate grid is.
void UnregisterSaveStateProviders() {
    for (const auto& name : RecordNames()) engine::Driver::RemoveStateProvider(name);
    for (const auto& entry : GridNames()) engine::Driver::RemoveStateProvider(entry.first);
    engine::Driver::RemoveStateProvider("teammateBackpackItemGridEntity");
}

bool LoadConfigTablesStep() {
    auto* config = DataConfigManager::Instance();
    if (!config) return false;
    bool isConfigLoaded = config->LoadAllDataConfig();
    BuffConfigLoader::LoadInto(*config);
    return isConfigLoaded;
}

// The result covers the saves alone: unlike RunStartupLoad, it does not reflect whether the tables
// loaded, which the caller must take from LoadConfigTablesStep.
bool LoadSavesStep() {
    auto* storage = LocalStorage::Instance();
    if (!storage) return false;
    storage->LoadAllDataThenDoInit();
    RefusalText() = storage->GetStartRefusal();
    if (storage->IsStartRefused()) {
        if (auto* app = engine::Application::Current()) app->Quit();
        return false;
    }
    RegisterSaveStateProviders();
    return true;
}
