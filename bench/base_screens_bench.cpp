// The base screens opened cold beside the frame floor of the same run (target: each within 15 x
// BM_FrameFloor): the shop tab with the whole item table and empty filters, and the task tab with
// every task of the table in mixed states. Each builds its tree, renders, lays out, measures its texts
// for the first time and makes the first draw list.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "DataConfig/TaskData.h"
#include "FrameFloor.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/ShopPart/ShopPart.h"
#include "UI/TaskPart/TaskPart.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "scene/ShopTaskPanels.h"

using namespace engine;

namespace {

BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

Canvas* canvas = nullptr;

void BuildServices(Scene& scene) {
    GameObject* services = scene.CreateObject("GameManager");
    AddService<DataConfigManager>(*services);
    AddService<GameDataStorage, SavedInventory>(*services);
    AddService<LocalStorage>(*services);
    AddService<TaskManager>(*services);
    canvas = scene.CreateObject("MainCanvas")->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
}

template <class Build, class Render>
void OpenCold(benchmark::State& state, Build build, Render render, const char* rowCounter) {
    Log::SetConsoleLevel(LogLevel::Error);
    ApplicationConfig config;
    config.width = 2400;
    config.height = 1080;
    Application app(config);
    app.LoadScene(BuildServices);
    app.RunFrame();
    DataConfigManager::Instance()->LoadAllDataConfig();
    LocalStorage* local = LocalStorage::Instance();
    local->basicInformation.playerLevel = 12;
    // Every status: rewardable, in progress, completed, and the acceptable and locked ones they imply.
    const auto& tasks = DataConfigManager::Instance()->taskConfigs;
    for (size_t i = 0; i < tasks.size(); i += 3) {
        TaskStatuType status = i % 9 == 0   ? TaskStatuType::rewardable
                               : i % 9 == 3 ? TaskStatuType::inProgress
                                            : TaskStatuType::completed;
        local->taskDataList.taskDataList.push_back({tasks[i].taskId, status, 1});
    }
    Scene& scene = app.GetScene();
    UiDrawList list;
    size_t rows = 0;
    for (auto _ : state) {
        auto* part = build(canvas->Root());
        part->gameObject()->SetActive(true);
        render(*part);
        UiSystem* ui = UiSystem::Current();
        ui->Layout();
        list.Clear();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
        state.PauseTiming();
        rows = render(*part);
        scene.Destroy(part->gameObject());
        app.RunFrame();
        state.ResumeTiming();
    }
    state.counters[rowCounter] = static_cast<double>(rows);
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}

void BM_ShopScreen(benchmark::State& state) {
    OpenCold(
        state,
        [](RectTransform& root) {
            return ShopTaskPanels::BuildShopPart(root, 0.0f, 100.0f, 960.0f, 1140.0f);
        },
        [](ShopPart& shop) {
            shop.RenderShopPart();
            return shop.goodsItemPool.size();
        },
        "rows");
}
BENCHMARK(BM_ShopScreen)->Unit(benchmark::kMicrosecond);

void BM_TaskScreen(benchmark::State& state) {
    OpenCold(
        state,
        [](RectTransform& root) {
            return ShopTaskPanels::BuildTaskPart(root, 0.0f, 100.0f, 960.0f, 1040.0f);
        },
        [](TaskPart& part) {
            part.RenderTaskPart();
            return part.taskUIPool.size();
        },
        "rows");
}
BENCHMARK(BM_TaskScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
