// Opening the hub's two panels cold beside the bare frame floor of the same run (target: each within
// 15 x BM_FrameFloor). The facility shown is the step with the most materials; the cabinet lists every
// collection item.
#include <benchmark/benchmark.h>

#include "FrameFloor.h"
#include "Inventory/ItemEntityManager.h"
#include "ScreenBench.h"
#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"
#include "scene/FacilityPanels.h"

using namespace engine;

namespace {

// The warehouse made, some of the shown items in it so both colours of count appear.
screen_bench::Setup FacilitySetup() {
    screen_bench::Setup setup;
    setup.addServices = [](GameObject& services) { AddService<ItemEntityManager>(services); };
    setup.prepare = [] {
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
    };
    return setup;
}

void BM_LevelUpFacilityScreen(benchmark::State& state) {
    screen_bench::MeasureOpening(state, FacilitySetup(), [](RectTransform& root) {
        LevelUpFacilityPanel* panel = FacilityPanels::BuildLevelUpFacilityPanel(root, {});
        panel->gameObject()->SetActive(true);
        panel->Init(FacilityType::oceanHeartExhibition);
        return panel->gameObject();
    });
}
BENCHMARK(BM_LevelUpFacilityScreen)->Unit(benchmark::kMicrosecond);

void BM_CollectionCabinetScreen(benchmark::State& state) {
    screen_bench::MeasureOpening(state, FacilitySetup(), [](RectTransform& root) {
        CollectionCabinetPanel* panel = FacilityPanels::BuildCollectionCabinetPanel(root, {});
        panel->gameObject()->SetActive(true);
        panel->RenderCollectionCabinetPanel();
        return panel->gameObject();
    });
}
BENCHMARK(BM_CollectionCabinetScreen)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
