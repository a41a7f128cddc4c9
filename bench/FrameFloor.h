// The frame floor that screen and frame benchmarks are read against in the same run: 10,000 virtual
// Update calls on heap objects and 10,000 resumes of bare C++20 coroutines, nothing around them.
#pragma once

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

namespace frame_floor {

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
inline FloorTask FloorPulse(int* pulses) {
    while (true) {
        ++*pulses;
        co_await std::suspend_always();
    }
}

}  // namespace frame_floor

// Registered by each program that reads a figure against it: BENCHMARK(BM_FrameFloor).
inline void BM_FrameFloor(benchmark::State& state) {
    using namespace frame_floor;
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
