// Triangles with a colour at each corner, turned once into the row runs they cover, so a mesh that
// does not change (the fog while nothing moves) costs a replay of its runs, not a new fill.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

struct CanvasRect {
    int x0 = 0;  // [x0, x1) x [y0, y1)
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool operator==(const CanvasRect&) const = default;
};

class TriangleLayer {
  public:
    struct Run {
        int y = 0;
        int x0 = 0;  // [x0, x1)
        int x1 = 0;
        uint32_t color = 0;   // premultiplied ARGB of a run of one colour
        int32_t offset = -1;  // else the first of its pixels in Pixels()
    };

    // Every three vertices one triangle, drawn in order within clip; positions are whole pixels.
    void Build(const std::vector<Vertex>& vertices, const CanvasRect& clip);
    bool IsBuiltFrom(const std::vector<Vertex>& vertices, const CanvasRect& clip) const;

    // Runs by row, top to bottom; within a row in the order they were drawn.
    const Run* RunsFrom(int y) const;
    // What the runs cover.
    const CanvasRect& Bounds() const { return bounds; }
    const uint32_t* Pixels() const { return pixels.data(); }
    size_t ByteSize() const;

    int64_t lastUsedFrame = 0;

  private:
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    CanvasRect clip;
    CanvasRect bounds;
    std::vector<uint32_t> rowStart;  // per row of bounds and one past, the first of its runs
    std::vector<Vertex> source;
    std::vector<Run> runs;
    std::vector<uint32_t> pixels;
};

}  // namespace engine
