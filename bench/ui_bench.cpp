// UI frame cost: layout and draw-list building for a screen of 500 nodes with 200 texts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// 500 nodes below the root: 10 panels of 50, each with a grid of 12 cells carrying a count text and a
// masked list of 14 rows, 8 of them with a text. 200 texts in all.
void BuildScreen(Scene& scene) {
    auto* canvas = scene.CreateObject("MainCanvas")->AddComponent<Canvas>();
    UiNode& root = canvas->Root();
    for (int p = 0; p < 10; ++p) {
        UiNode* panel = root.CreateChild("Panel" + std::to_string(p));
        panel->anchoredPosition = {-1200.0f + 260.0f * p, 0.0f};
        panel->sizeDelta = {250.0f, 1200.0f};
        panel->AddElement<Image>()->color = Color::FromBytes(30, 34, 42);
        UiNode* grid = panel->CreateChild("Grid");
        auto* layout = grid->AddElement<GridLayoutGroup>();
        layout->cellSize = {48.0f, 48.0f};
        layout->spacing = {-2.0f, -2.0f};
        layout->constraintCount = 5;
        grid->AddElement<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int c = 0; c < 12; ++c) {
            UiNode* cell = grid->CreateChild("Cell");
            cell->AddElement<Image>();
            UiNode* count = cell->CreateChild("Count");
            count->AddElement<Text>(std::to_string(c * 7 % 13), 20);
        }
        UiNode* view = panel->CreateChild("List");
        view->anchoredPosition = {0.0f, -300.0f};
        view->sizeDelta = {240.0f, 500.0f};
        view->AddElement<Mask>();
        view->AddElement<Image>()->color = Color::FromBytes(20, 22, 28);
        UiNode* content = view->CreateChild("Content");
        content->anchorMin = content->anchorMax = content->pivot = Vector2{0.5f, 1.0f};
        content->sizeDelta = {240.0f, 0.0f};
        content->AddElement<VerticalLayoutGroup>()->spacing = 6.0f;
        content->AddElement<ContentSizeFitter>();
        view->AddElement<ScrollRect>()->content = content;
        for (int r = 0; r < 14; ++r) {
            UiNode* row = content->CreateChild("Row");
            row->sizeDelta = {240.0f, 60.0f};
            row->AddElement<Image>();
            if (r < 8) {
                UiNode* label = row->CreateChild("Text");
                label->anchorMin = {0.0f, 0.0f};
                label->anchorMax = {1.0f, 1.0f};
                label->sizeDelta = {};
                label->AddElement<Text>("物品名称 " + std::to_string(p * 10 + r), 28);
            }
        }
    }
}

void BM_UiLayoutAndDrawList(benchmark::State& state) {
    ApplicationConfig config;
    config.width = 1440;
    config.height = 720;
    Application app(config);
    app.LoadScene(BuildScreen);
    app.RunFrame();
    UiSystem* ui = UiSystem::Current();
    UiDrawList list;
    ui->Layout();
    ui->BuildDrawList(list);
    for (auto _ : state) {
        ui->Layout();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
