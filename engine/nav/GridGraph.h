// A walkable grid over a world rectangle: cell lookup, and the scan that blocks cells under obstacles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class GridGraph {
  public:
    GridGraph() = default;
    // origin is the corner with the smallest coordinates.
    GridGraph(std::string name, Vector2 origin, int width, int height, float nodeSize);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    float NodeSize() const { return nodeSize; }
    Vector2 Origin() const { return origin; }
    int NodeCount() const { return width * height; }

    bool Contains(Vector2 world) const;
    // Cell of a world point, clamped into the grid.
    int ClampedNodeAt(Vector2 world) const;
    // -1 outside the grid.
    int NodeAt(Vector2 world) const;
    Vector2 NodeCenter(int node) const;
    int NodeX(int node) const { return node % width; }
    int NodeY(int node) const { return node / width; }

    bool IsWalkable(int node) const { return node >= 0 && node < NodeCount() && walkable[node] != 0; }
    void SetWalkable(int node, bool isWalkable);
    const std::vector<uint8_t>& WalkableCells() const { return walkable; }

    // Every cell walkable again, then cells whose centre lies within collisionRadius of an obstacle blocked.
    void Scan(const std::vector<WorldShape>& obstacles, float collisionRadius);
    // Nearest walkable cell to a cell within maxRings rings, or -1.
    int NearestWalkable(int node, int maxRings) const;
    // Counts scans, so path users can tell a stale graph.
    uint32_t ScanCount() const { return scanCount; }
    // Unique per content change across all graphs (copies share it until one is changed), so a
    // search can keep derived data for the graph it last saw.
    uint64_t Version() const { return version; }

  private:
    std::string name;
    Vector2 origin;
    int width = 0;
    int height = 0;
    float nodeSize = 1.0f;
    std::vector<uint8_t> walkable;
    uint32_t scanCount = 0;
    uint64_t version = 0;
};

}  // namespace engine
