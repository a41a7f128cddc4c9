// Opening the hub's two panels cold: a new panel tree, the render from the player records, the layout,
// the first layout of every text and the first draw list. The facility shown is the step with the most
// materials; the cabinet lists every collection item. Each is read against the bare frame floor below,
// in the same run.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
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
    services->AddComponent<DataConfigManager>();
    services->AddComponent<GameDataStorage>();
    services->AddComponent<LocalStorage>();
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

// The same floor as the frame benchmark's: 10,000 virtual Update calls on heap objects and 10,000
// resumes of bare C++20 coroutines, so the screens' target (15 x this) is read in one run.
struct FloorBase {
    virtual ~FloorBase() = default;
    virtual void Update() = 0;
};
struct FloorMover : FloorBase {
    void Update() override { x += 0.5f; }
    float x = 0.0f;
};
struct FloorTask {
    struct promise_type {
        FloorTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
FloorTask FloorPulse(int* pulses) {
    while (true) {
        ++*pulses;
        co_await std::suspend_always{};
    }
}

void BM_FrameFloor(benchmark::State& state) {
    std::vector<std::unique_ptr<FloorBase>> movers;
    std::vector<std::coroutine_handle<FloorTask::promise_type>> routines;
    std::vector<int> pulses(10000);
    for (int i = 0; i < 10000; ++i) {
        movers.push_back(std::make_unique<FloorMover>());
        routines.push_back(FloorPulse(&pulses[i]).handle);
    }
    for (auto _ : state) {
        for (auto& m : movers) m->Update();
        for (auto h : routines) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : routines) h.destroy();
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
