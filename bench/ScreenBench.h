// A screen opened cold, as the screen benchmarks time it: a new panel tree on the main canvas of a
// 2400 x 1080 game, rendered from the player records, laid out, its texts measured for the first time
// and its first draw list made. Destroying it and the frame that sweeps it are not timed.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "Inventory/GameDataStorage.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace screen_bench {

struct Setup {
    // Services a screen needs beyond the tables, the warehouse and the player records.
    std::function<void(engine::GameObject& services)> addServices;
    // The records the screen shows, once the tables are loaded.
    std::function<void()> prepare;
};

// Opens the screen under the canvas root and gives back the object to destroy afterwards.
using Open = std::function<engine::GameObject*(engine::RectTransform& root)>;

inline void MeasureOpening(benchmark::State& state, const Setup& setup, const Open& open) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::ApplicationConfig config;
    config.width = 2400;
    config.height = 1080;
    engine::Application app(config);
    engine::Canvas* canvas = nullptr;
    app.LoadScene([&](engine::Scene& scene) {
        engine::GameObject* services = scene.CreateObject("GameManager");
        services->AddComponent<DataConfigManager>();
        services->AddComponent<GameDataStorage>();
        services->AddComponent<LocalStorage>();
        if (setup.addServices) setup.addServices(*services);
        canvas = scene.CreateObject("MainCanvas")->AddComponent<engine::Canvas>();
        canvas->matchWidthOrHeight = 1.0f;
    });
    app.RunFrame();
    DataConfigManager::Instance()->LoadAllDataConfig();
    if (setup.prepare) setup.prepare();
    engine::Scene& scene = app.GetScene();
    engine::UiDrawList list;
    for (auto _ : state) {
        engine::GameObject* screen = open(canvas->Root());
        engine::UiSystem* ui = engine::UiSystem::Current();
        ui->Layout();
        list.Clear();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
        state.PauseTiming();
        scene.Destroy(screen);
        app.RunFrame();
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}

}  // namespace screen_bench
