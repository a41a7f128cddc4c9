// A* over a grid graph: 8 neighbours without corner cutting, exact octile distance in fixed point,
// 4-ary heap, node state stamped by search generation so nothing is cleared between queries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/nav/GridGraph.h"

namespace engine {

struct PathResult {
    bool isError = false;
    std::string errorMessage;
    // The goal could not be reached; the path ends at the reachable point nearest to it.
    bool isPartial = false;
    // From the start point to the goal (or the nearest reachable point), z = 0.
    std::vector<Vector3> points;
};

class PathFinder {
  public:
    // How far (in cells) a start or goal inside an obstacle is moved to the nearest walkable cell.
    static constexpr int kSnapRings = 6;

    PathResult FindPath(const GridGraph& graph, Vector2 start, Vector2 goal);
    // Cells expanded by the last query.
    int LastExpandedCount() const { return expandedCount; }

  private:
    // f in the high half of the key and h in the low half: equal f pops the deeper node first.
    struct HeapItem {
        uint64_t key = 0;
        uint32_t node = 0;
        uint32_t xy = 0;  // x in the low 16 bits, y in the high ones
    };
    struct CellState {
        uint32_t g = 0;
        // 2 * generation while open, 2 * generation + 1 once closed; older values mean unseen.
        uint32_t mark = 0;
    };

    void Prepare(const GridGraph& graph);
    void Push(HeapItem item);
    HeapItem Pop();
    // Takes the top out and puts item in, in one pass.
    HeapItem ReplaceTop(HeapItem item);
    void SiftFromTop(HeapItem item);

    // Per cell, one bit per allowed move (blocked or off-grid targets and cut corners left out).
    std::vector<uint8_t> moves;
    uint64_t movesVersion = 0;
    int movesWidth = 0;
    int movesHeight = 0;
    // Fixed-point move costs, scaled so the longest possible path still fits in 32 bits.
    uint32_t straightCost = 1;
    uint32_t diagonalCost = 1;

    std::vector<CellState> cells;
    std::vector<uint8_t> parentMove;
    std::vector<HeapItem> heap;
    std::vector<int> pathCells;
    std::vector<Vector3> pointBuffer;
    uint32_t generation = 0;
    int expandedCount = 0;
};

}  // namespace engine
