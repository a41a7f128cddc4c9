// Grid cells, their world centres and the obstacle scan.
#include "engine/nav/GridGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Overlap.h"

namespace engine {

namespace {
// One counter serves all graphs, so two separate changes never share a number. It hands out 1
// first, leaving 0 to default-constructed graphs.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// Sizes are raised to at least 1 and a non-positive cell size becomes 1, so the divisions by
// nodeSize and the clamps to width - 1 stay valid. All cells start walkable.
GridGraph::GridGraph(std::string graphName, Vector2 gridOrigin, int w, int h, float size)
    : name(std::move(graphName)),
      origin(gridOrigin),
      width(std::max(1, w)),
      height(std::max(1, h)),
      nodeSize(size > 0.0f ? size : 1.0f),
      walkable(size_t(width) * size_t(height), 1),
      version(NextVersion()) {}

// All four borders count as inside. With origin 0 and ten cells of size 1, x = 10 is contained,
// and ClampedNodeAt puts it in column 9.
bool GridGraph::Contains(Vector2 p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + width * nodeSize &&
           p.y <= origin.y + height * nodeSize;
}

int GridGraph::NodeAt(Vector2 p) const {
    return Contains(p) ? ClampedNodeAt(p) : -1;
}

// Cells are numbered row by row. With origin (0, 0), cell size 0.5 and width 10, the point (1.3,
// 0.7) falls in column 2, row 1, which is node 12; NodeCenter(12) gives (1.25, 0.75).
int GridGraph::ClampedNodeAt(Vector2 p) const {
    int x = std::clamp(int(std::floor((p.x - origin.x) / nodeSize)), 0, width - 1);
    int y = std::clamp(int(std::floor((p.y - origin.y) / nodeSize)), 0, height - 1);
    return y * width + x;
}

Vector2 GridGraph::NodeCenter(int node) const {
    return {origin.x + (NodeX(node) + 0.5f) * nodeSize, origin.y + (NodeY(node) + 0.5f) * nodeSize};
}

void GridGraph::SetWalkable(int node, bool isWalkable) {
    if (node >= 0 && node < NodeCount()) {
        walkable[node] = isWalkable ? 1 : 0;
        // A new version makes PathFinder rebuild its move masks. It is issued even if the cell
        // already had this value; scanCount stays as it was.
        version = NextVersion();
    }
}

void GridGraph::Scan(const std::vector<WorldShape>& obstacles, float collisionRadius) {
    // Starting from an open grid also discards cells set earlier through SetWalkable.
    std::fill(walkable.begin(), walkable.end(), uint8_t(1));
    float r = std::max(0.0f, collisionRadius);
    for (const WorldShape& s : obstacles) {
        Bounds2D b = s.GetBounds();
        // The bounds grown by r limit the exact tests to nearby cells: with origin 0 and cell size
        // 1, a box from 2 to 3 with r = 0.4 covers columns 1 to 3. For an obstacle off the grid
        // the first index exceeds the last, and the loops do nothing.
        int x0 = std::max(0, int(std::floor((b.min.x - r - origin.x) / nodeSize)));
        int x1 = std::min(width - 1, int(std::floor((b.max.x + r - origin.x) / nodeSize)));
        int y0 = std::max(0, int(std::floor((b.min.y - r - origin.y) / nodeSize)));
        int y1 = std::min(height - 1, int(std::floor((b.max.y + r - origin.y) / nodeSize)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int n = y * width + x;
                // Cells blocked by an earlier obstacle skip the costlier overlap test.
                if (walkable[n] && Overlap::Test(s, WorldShape::Circle(NodeCenter(n), r))) walkable[n] = 0;
            }
        }
    }
    ++scanCount;
    version = NextVersion();
}

// Searches square rings outwards and stops at the first one with a walkable cell. Distance is
// compared only within a ring, so offset (3, 3) in ring 3 wins over (4, 0) in ring 4, though its
// squared distance is 18 against 16.
int GridGraph::NearestWalkable(int node, int maxRings) const {
    if (IsWalkable(node)) return node;
    if (node < 0 || node >= NodeCount()) return -1;
    int cx = NodeX(node);
    int cy = NodeY(node);
    for (int ring = 1; ring <= maxRings; ++ring) {
        int best = -1;
        float bestDistance = 0.0f;
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Keeps only the ring's outline; the inner cells were tried in earlier rings.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                int x = cx + dx;
                int y = cy + dy;
                // Without the column check, x = -1 would index the last cell of the previous row.
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                int n = y * width + x;
                float d = float(dx * dx + dy * dy);
                // The strict comparison settles ties for the cell met first: lowest row, then
                // lowest column.
                if (walkable[n] && (best < 0 || d < bestDistance)) {
                    best = n;
                    bestDistance = d;
                }
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

}  // namespace engine
