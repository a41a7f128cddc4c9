// The base screens opened cold beside the frame floor of the same run (target: each within 15 x
// BM_FrameFloor): the shop tab with the whole item table and empty filters, and the task tab with
// every task of the table in mixed states.
#include <benchmark/benchmark.h>

#include "DataConfig/TaskData.h"
#include "FrameFloor.h"
#include "Raid/TaskManager.h"
#include "ScreenBench.h"
#include "Tools/Frame/AddService.h"
#include "UI/ShopPart/ShopPart.h"
#include "UI/TaskPart/TaskPart.h"
#include "scene/ShopTaskPanels.h"

using namespace engine;

namespace {

BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

// The task manager and a player of level 12 with tasks in every state; the shop reads the same.
screen_bench::Setup BaseScreenSetup() {
    screen_bench::Setup setup;
    setup.addServices = [](GameObject& services) { AddService<TaskManager>(services); };
    setup.prepare = [] {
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
    };
    return setup;
}

void BM_ShopScreen(benchmark::State& state) {
    size_t rows = 0;
    screen_bench::MeasureOpening(state, BaseScreenSetup(), [&](RectTransform& root) {
        ShopPart* shop = ShopTaskPanels::BuildShopPart(root, 0.0f, 100.0f, 960.0f, 1140.0f);
        shop->gameObject()->SetActive(true);
        shop->RenderShopPart();
        rows = shop->goodsItemPool.size();
        return shop->gameObject();
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ShopScreen)->Unit(benchmark::kMicrosecond);

void BM_TaskScreen(benchmark::State& state) {
    size_t rows = 0;
    screen_bench::MeasureOpening(state, BaseScreenSetup(), [&](RectTransform& root) {
        TaskPart* part = ShopTaskPanels::BuildTaskPart(root, 0.0f, 100.0f, 960.0f, 1040.0f);
        part->gameObject()->SetActive(true);
        part->RenderTaskPart();
        rows = part->taskUIPool.size();
        return part->gameObject();
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TaskScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
