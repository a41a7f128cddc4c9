// The rank dialog opened cold: its objects built and hidden as the scene leaves them, then shown with a
// full list of each kind (120 rows of level, tier and collection) and laid out; target under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "Inventory/GameDataStorage.h"
#include "Online/CloudManager.h"
#include "Save/LocalStorage.h"
#include "Tools/Frame/AddService.h"
#include "UI/RankDialog/RankDialog.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "scene/RankDialogBuilder.h"

using namespace engine;

namespace {

RankData FullLists() {
    RankData data;
    const char* names[] = {"砂砂", "Player", "风岩影", "夜狼"};
    for (RankType type : {RankType::level, RankType::tier, RankType::collection})
        for (int i = 0; i < RankData::kRankMemberLimit; ++i) {
            std::string userId = "u";
            userId += std::to_string(i);
            RankItem row(type, std::string(names[i % 4]) + std::to_string(i), 7000 - 37 * i, userId);
            row.recordTime = i;
            data.rankItemList.push_back(row);
        }
    return data;
}

void BM_RankDialogScreen(benchmark::State& state) {
    // Nowhere to reach: the list the dialog shows is the one put in below.
    Settings::SetString("targetHost", "http://127.0.0.1:9/");
    Application app(ApplicationConfig{});
    RectTransform* root = nullptr;
    CloudManager* cloud = nullptr;
    app.LoadScene([&](Scene& scene) {
        GameObject* services = scene.CreateObject("Services");
        AddService<GameDataStorage, SavedInventory>(*services);
        AddService<LocalStorage>(*services);
        cloud = AddService<CloudManager>(*services);
        root = &scene.CreateObject("MainCanvas")->AddComponent<Canvas>()->Root();
    });
    app.RunFrame();
    cloud->rankData = FullLists();
    UiSystem* ui = UiSystem::Current();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RankDialog* dialog = RankDialogBuilder::Build(*root);
        state.ResumeTiming();
        dialog->gameObject()->SetActive(true);
        dialog->RenderRankDialog();
        for (RankType type : {RankType::tier, RankType::collection}) dialog->OnClickRankTypeSelection(type);
        ui->Layout();
        state.PauseTiming();
        rows = static_cast<int>(dialog->rankItemPool.size());
        app.GetScene().Destroy(dialog->gameObject());
        app.RunFrame();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    Settings::Reset();
}
BENCHMARK(BM_RankDialogScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
