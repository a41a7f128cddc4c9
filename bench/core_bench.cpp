// Cost of the frame loop itself: updates and routine resumes with nothing else going on.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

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

// The same logical work with nothing around it: 10,000 virtual Update calls on heap objects and
// 10,000 resumes of bare C++20 coroutines. The frame above is measured against this.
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
        co_await std::suspend_always();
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
