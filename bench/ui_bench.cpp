// UI frame cost: layout and draw-list building for a screen of 500 objects with 200 texts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// 500 objects below the root: 10 panels of 50, each with a grid of 12 cells carrying a count text and a
// masked list of 14 rows, 8 of them with a text. 200 texts in all.
void BuildScreen(Scene& scene) {
    auto* canvas = scene.CreateObject("MainCanvas")->AddComponent<Canvas>();
    RectTransform& root = canvas->Root();
    // Each panel adds 50 objects: itself, the grid, 12 cells with 12 counts, the list, its
    // content, 14 rows and 8 labels. A change to one of these loops changes the totals given
    // above.
    for (int p = 0; p < 10; ++p) {
        RectTransform* panel = root.CreateChild("Panel" + std::to_string(p));
        // A step of 260 with a width of 250 leaves 10 units between neighbours; the last panel
        // sits at -1200 + 260 * 9 = 1140.
        panel->anchoredPosition = {-1200.0f + 260.0f * p, 0.0f};
        panel->sizeDelta = {250.0f, 1200.0f};
        panel->gameObject()->AddComponent<Image>()->color = Color::FromBytes(30, 34, 42);
        RectTransform* grid = panel->CreateChild("Grid");
        auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
        layout->cellSize = {48.0f, 48.0f};
        // Negative spacing laps neighbouring cells by 2 units, so they repeat every 46.
        layout->spacing = {-2.0f, -2.0f};
        layout->constraintCount = 5;
        grid->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int c = 0; c < 12; ++c) {
            RectTransform* cell = grid->CreateChild("Cell");
            cell->gameObject()->AddComponent<Image>();
            RectTransform* count = cell->CreateChild("Count");
            // 7 and 13 share no factor, so the twelve counts all differ: 0, 7, 1, 8, 2 and so on
            // up to 12.
            count->gameObject()->AddComponent<Text>(std::to_string(c * 7 % 13), 20);
        }
        RectTransform* view = panel->CreateChild("List");
        view->anchoredPosition = {0.0f, -300.0f};
        view->sizeDelta = {240.0f, 500.0f};
        view->gameObject()->AddComponent<Mask>();
        view->gameObject()->AddComponent<Image>()->color = Color::FromBytes(20, 22, 28);
        RectTransform* content = view->CreateChild("Content");
        // Anchors and pivot meet at y = 1, so that edge of the content stays in place while its
        // height changes.
        content->anchorMin = content->anchorMax = content->pivot = Vector2{0.5f, 1.0f};
        content->sizeDelta = {240.0f, 0.0f};
        content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 6.0f;
        content->gameObject()->AddComponent<ContentSizeFitter>();
        view->gameObject()->AddComponent<ScrollRect>()->content = content;
        // 14 rows of 60 with 13 gaps of 6 need 918 units against the view's 500, so part of the
        // list always lies outside the mask.
        for (int r = 0; r < 14; ++r) {
            RectTransform* row = content->CreateChild("Row");
            row->sizeDelta = {240.0f, 60.0f};
            row->gameObject()->AddComponent<Image>();
            if (r < 8) {
                RectTransform* label = row->CreateChild("Text");
                label->anchorMin = {0.0f, 0.0f};
                label->anchorMax = {1.0f, 1.0f};
                label->sizeDelta = {};
                label->gameObject()->AddComponent<Text>("物品名称 " + std::to_string(p * 10 + r), 28);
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
    // This frame and the untimed pass below keep first-time work out of the measured iterations.
    app.RunFrame();
    UiSystem* ui = UiSystem::Current();
    UiDrawList list;
    ui->Layout();
    ui->BuildDrawList(list);
    // Nothing in the scene changes between iterations, so the time is that of an unchanged screen.
    for (auto _ : state) {
        ui->Layout();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
