// Cost of one path query across a 96 x 54 grid with a fifth of its cells blocked.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/PathFinder.h"

using namespace engine;

namespace {

void BM_PathQuery(benchmark::State& state) {
    Random::Seed(7);
    GridGraph graph("bench", {0.0f, 0.0f}, 96, 54, 1.0f);
    for (int n = 0; n < graph.NodeCount(); ++n) {
        if (Random::Value() < 0.2f) graph.SetWalkable(n, false);
    }
    Vector2 start{0.5f, 0.5f};
    Vector2 goal{95.5f, 53.5f};
    // Open ground around both ends, so the query crosses the whole grid.
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            graph.SetWalkable(dy * 96 + dx, true);
            graph.SetWalkable((53 - dy) * 96 + (95 - dx), true);
        }
    }
    PathFinder finder;
    size_t points = 0;
    for (auto _ : state) {
        PathResult r = finder.FindPath(graph, start, goal);
        points += r.points.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["expanded"] = finder.LastExpandedCount();
    state.counters["partial"] = finder.FindPath(graph, start, goal).isPartial ? 1 : 0;
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
