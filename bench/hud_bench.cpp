// Cost of the HUD after every frame: the refresh from the player role and raid flow plus the layout
// of the whole root canvas with the HUD shown, over the fixture raid.
#include <benchmark/benchmark.h>

#include <memory>

#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "scene/FixtureRaid.h"
#include "scene/MainCanvasBuilder.h"

namespace {

void BM_HudFrame(benchmark::State& state) {
    engine::ApplicationConfig config;
    config.width = 1920;
    config.height = 1080;
    engine::Application app(config);
    app.LoadScene([](engine::Scene& scene) {
        FixtureRaid::BuildServices(scene);
        MainCanvasBuilder::Build(scene);
        scene.CreateObject("FixtureRaid")->AddComponent<FixtureRaid>();
    });
    app.RunFrames(3);
    MainCanvas* canvas = MainCanvas::Instance();
    RoleProperty* property = MainCanvas::PlayerProperty();
    RoleController* controller = MainCanvas::PlayerController();
    if (!property || !controller) {
        state.SkipWithError("no player role");
        return;
    }
    engine::UiSystem* ui = engine::UiSystem::Current();
    int frame = 0;
    for (auto _ : state) {
        // A shot every fourth frame: the counter text changes as it does while firing.
        if (++frame % 4 == 0) property->bulletCount = (property->bulletCount + 29) % 30;
        controller->locomotion.rollCooldownTimer = static_cast<float>(frame % 180) / 60.0f;
        canvas->RefreshHudAfterFrame();
        ui->Layout();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HudFrame);

}  // namespace
