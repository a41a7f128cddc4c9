// Cost of the frame loop itself: updates and routine resumes with nothing else going on.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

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
