// Opening the hub's two panels cold: a new panel tree, the render from the player records, the layout,
// the first layout of every text and the first draw list. The facility shown is the step with the most
// materials; the cabinet lists every collection item. Each is read against the bare frame floor below,
// in the same run.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "FrameFloor.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "scene/FacilityPanels.h"

using namespace engine;

namespace {

Canvas* canvas = nullptr;

void BuildServices(Scene& scene) {
    GameObject* services = scene.CreateObject("GameManager");
    AddService<DataConfigManager>(*services);
    AddService<GameDataStorage, SavedInventory>(*services);
    AddService<LocalStorage>(*services);
    services->AddComponent<ItemEntityManager>();
    canvas = scene.CreateObject("MainCanvas")->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
}

// Tables loaded, the warehouse made, some of the shown items in it so both colours of count appear.
void PrepareRecords() {
    DataConfigManager::Instance()->LoadAllDataConfig();
    auto* storage = GameDataStorage::Instance();
    storage->GenerateWarehouseItemGridEntity();
    for (int id : {65, 65, 361, 21, 23, 23, 44, 90})
        storage->warehouseItemGridEntity->TryAddItem(id, ItemEntityData::GetItemOriginalEntityData(id),
                                                     false);
    LocalStorage* local = LocalStorage::Instance();
    while (local->facilityData.GetFacilityLevel(FacilityType::oceanHeartExhibition) < 5)
        local->LevelUpFacility(FacilityType::oceanHeartExhibition);
    local->collectionDataList.AddCollectionCount(21, 3);
    local->collectionDataList.AddCollectionCount(44, 12);
}

template <class Open>
void MeasureScreen(benchmark::State& state, Open open) {
    ApplicationConfig config;
    config.width = 2400;
    config.height = 1080;
    Application app(config);
    app.LoadScene(BuildServices);
    app.RunFrame();
    PrepareRecords();
    Scene& scene = app.GetScene();
    UiDrawList list;
    for (auto _ : state) {
        GameObject* panel = open();
        UiSystem* ui = UiSystem::Current();
        ui->Layout();
        list.Clear();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
        state.PauseTiming();
        scene.Destroy(panel);
        app.RunFrame();
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}

void BM_LevelUpFacilityScreen(benchmark::State& state) {
    MeasureScreen(state, [] {
        LevelUpFacilityPanel* panel = FacilityPanels::BuildLevelUpFacilityPanel(canvas->Root(), {});
        panel->gameObject()->SetActive(true);
        panel->Init(FacilityType::oceanHeartExhibition);
        return panel->gameObject();
    });
}
BENCHMARK(BM_LevelUpFacilityScreen)->Unit(benchmark::kMicrosecond);

void BM_CollectionCabinetScreen(benchmark::State& state) {
    MeasureScreen(state, [] {
        CollectionCabinetPanel* panel = FacilityPanels::BuildCollectionCabinetPanel(canvas->Root(), {});
        panel->gameObject()->SetActive(true);
        panel->RenderCollectionCabinetPanel();
        return panel->gameObject();
    });
}
BENCHMARK(BM_CollectionCabinetScreen)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
