// Opening the warehouse screen cold: a new panel tree on the canvas's tile pool, which outlives it as
// it does in the game, the cells and 200 tiles drawn from the live grid, the layout, the first layout
// of every tile text and the first draw list.
// Target: BM_WarehouseScreen within 15 x BM_FrameFloor of the same run.
#include <benchmark/benchmark.h>

#include "FrameFloor.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "scene/InventoryPanels.h"

using namespace engine;

namespace {

BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

Canvas* canvas = nullptr;

void BuildServices(Scene& scene) {
    GameObject* services = scene.CreateObject("GameManager");
    AddService<DataConfigManager>(*services);
    AddService<GameDataStorage, SavedInventory>(*services);
    AddService<LocalStorage>(*services);
    AddService<ItemEntityManager>(*services);
    InventoryPanels::RegisterTemplates(scene);
    canvas = scene.CreateObject("MainCanvas")->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
}

// 200 items of the tables' first kinds, 1 x 1 and 1 x 2 mixed, with props and armour among them.
void FillWarehouse() {
    auto* storage = GameDataStorage::Instance();
    auto* local = LocalStorage::Instance();
    DataConfigManager::Instance()->LoadAllDataConfig();
    local->basicInformation.realExtensionCount = 40;
    storage->GenerateWarehouseItemGridEntity();
    const int ids[] = {1, 2, 3, 4, 5, 24, 25, 26, 47, 48, 49, 70, 93, 95, 116, 117, 139, 329, 334, 330};
    int placed = 0;
    for (int i = 0; placed < 200 && i < 1000; ++i) {
        int id = ids[i % (sizeof(ids) / sizeof(ids[0]))];
        if (storage->warehouseItemGridEntity->TryAddItem(id, ItemEntityData::GetItemOriginalEntityData(id),
                                                         false))
            ++placed;
    }
}

void BM_WarehouseScreen(benchmark::State& state) {
    ApplicationConfig config;
    config.width = 2400;
    config.height = 1080;
    Application app(config);
    app.LoadScene(BuildServices);
    app.RunFrame();
    FillWarehouse();
    Scene& scene = app.GetScene();
    UiDrawList list;
    int tiles = 0;
    ItemEntityUIPool* pool = InventoryPanels::BuildItemEntityPool(canvas->Root());
    for (auto _ : state) {
        WarehousePart* part = InventoryPanels::BuildWarehousePanel(canvas->Root());
        part->RenderWarehousePart();
        UiSystem* ui = UiSystem::Current();
        ui->Layout();
        list.Clear();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
        state.PauseTiming();
        tiles = pool->CreatedCount();
        scene.Destroy(part->gameObject());
        app.RunFrame();
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles;
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_WarehouseScreen)->Unit(benchmark::kMillisecond);

}  // namespace
