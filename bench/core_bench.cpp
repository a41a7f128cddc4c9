// Cost of the frame loop itself: updates and routine resumes with nothing else going on.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "FrameFloor.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class Mover : public engine::ComponentOf<Mover> {
  public:
    void Update() override { x += 0.5f; }
    engine::Routine Pulse() {
        while (true) {
            ++pulses;
            co_await engine::NextFrame();
        }
    }
    float x = 0.0f;
    int pulses = 0;
};

void BM_FrameWith10kComponentsAndRoutines(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Application app;
    for (int i = 0; i < 10000; ++i) {
        auto* mover = app.GetScene().CreateObject("Mover")->AddComponent<Mover>();
        mover->StartRoutine(mover->Pulse());
    }
    app.RunFrame();  // Starts run in the first frame
    for (auto _ : state) app.RunFrame();
    state.counters["routines"] = static_cast<double>(app.GetScene().Routines().RunningCount());
}
BENCHMARK(BM_FrameWith10kComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

// One pooled sprite hidden and shown again in a scene of N components (sprites on objects of
// their own): the toggle must not grow with the scene.
void BM_PooledSpriteToggle(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Application app;
    engine::Scene& scene = app.GetScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count - 1; ++i)
        scene.CreateObject("Filler")->AddComponent<engine::SpriteRenderer>()->spritePath = "Images/Filler";
    engine::GameObject* pooled = scene.CreateObject("Pooled");
    pooled->AddComponent<engine::SpriteRenderer>()->spritePath = "Images/Pooled";
    app.RunFrame();
    for (auto _ : state) {
        pooled->SetActive(false);
        pooled->SetActive(true);
    }
    state.counters["components"] = static_cast<double>(scene.ComponentCount());
}
BENCHMARK(BM_PooledSpriteToggle)->Arg(50)->Arg(5000);

void BM_StartAndFinishRoutine(benchmark::State& state) {
    engine::Application app;
    auto* mover = app.GetScene().CreateObject("Mover")->AddComponent<Mover>();
    for (auto _ : state) {
        engine::RoutineHandle h = mover->StartRoutine(mover->Pulse());
        mover->StopRoutine(h);
        app.GetScene().Routines().CollectFinished();
    }
}
BENCHMARK(BM_StartAndFinishRoutine);

}  // namespace
