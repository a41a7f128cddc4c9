// A* over a grid graph: 8 neighbours without corner cutting, octile distance, binary heap,
// node state stamped by search generation so nothing is cleared between queries.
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
    struct HeapItem {
        double key;
        int node;
    };
    void Prepare(const GridGraph& graph, int w, int h);
    void Push(HeapItem item);
    HeapItem Pop();

    // One record per cell, so a neighbour test touches one cache line.
    struct NodeState {
        float g = 0.0f;
        int parent = -1;
        uint32_t opened = 0;
        uint32_t closed = 0;
    };
    std::vector<NodeState> nodes;
    std::vector<HeapItem> heap;
    uint32_t generation = 0;
    std::vector<uint8_t> padded;
    uint64_t paddedVersion = 0;
    int goalX = 0;
    int goalY = 0;
    int expandedCount = 0;
};

}  // namespace engine
