// Grid A*. A goal that cannot be reached gives the path to the reachable cell nearest to it, so a
// follower walks as close as it can instead of asking again every step; a start off the graph is an error.
#include "engine/nav/PathFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// Move order: the four straight moves, then the diagonals.
constexpr int kMoveX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kMoveY[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr uint32_t kMaxGeneration = 0x7FFFFFFEu;
}  // namespace

void PathFinder::Prepare(const GridGraph& graph) {
    const int w = graph.Width();
    const int h = graph.Height();
    const size_t count = size_t(w) * size_t(h);
    // The move masks are rebuilt only when the graph or its scan changed.
    if (graph.Version() != movesVersion || w != movesWidth || h != movesHeight || moves.size() != count) {
        const std::vector<uint8_t>& walkable = graph.WalkableCells();
        auto isOpen = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && walkable[y * w + x] != 0;
        };
        moves.assign(count, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!walkable[y * w + x]) continue;
                uint8_t mask = 0;
                for (int k = 0; k < 8; ++k) {
                    int nx = x + kMoveX[k];
                    int ny = y + kMoveY[k];
                    if (!isOpen(nx, ny)) continue;
                    // No cutting past a blocked corner.
                    if (k >= 4 && (!isOpen(nx, y) || !isOpen(x, ny))) continue;
                    mask = uint8_t(mask | (1u << k));
                }
                moves[y * w + x] = mask;
            }
        }
        movesVersion = graph.Version();
        movesWidth = w;
        movesHeight = h;
        // A simple path has fewer moves than cells, and the heuristic adds at most a straight run.
        double worstCost = 1.5 * (double(count) + double(w) + double(h));
        double scale = std::min(double(1u << 20), std::floor(4294967295.0 / worstCost));
        straightCost = uint32_t(std::max(1.0, scale));
        diagonalCost = uint32_t(std::lround(double(straightCost) * std::sqrt(2.0)));
    }
    if (cells.size() != count) {
        cells.assign(count, CellState{});
        parentMove.assign(count, 0);
        generation = 0;
    }
    if (++generation > kMaxGeneration) {
        std::fill(cells.begin(), cells.end(), CellState{});
        generation = 1;
    }
    heap.clear();
}

void PathFinder::Push(HeapItem item) {
    heap.push_back(item);
    size_t i = heap.size() - 1;
    while (i > 0) {
        size_t parent = (i - 1) / 4;
        if (!(item.key < heap[parent].key)) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = item;
}

// A 4-ary heap: half the depth of a binary one. The hole left at the top sinks to the bottom along
// the smallest children, chosen without branches, and the item rises from there; the mispredicted
// comparisons of the usual sift cost more than the extra moves.
void PathFinder::SiftFromTop(HeapItem item) {
    HeapItem* items = heap.data();
    const size_t n = heap.size();
    size_t i = 0;
    size_t child = 1;
    while (child + 3 < n) {
        size_t a = child + size_t(items[child + 1].key < items[child].key);
        size_t b = child + 2 + size_t(items[child + 3].key < items[child + 2].key);
        size_t best = items[b].key < items[a].key ? b : a;
        items[i] = items[best];
        i = best;
        child = 4 * i + 1;
    }
    if (child < n) {
        size_t best = child;
        for (size_t k = child + 1; k < n; ++k) {
            if (items[k].key < items[best].key) best = k;
        }
        items[i] = items[best];
        i = best;
    }
    while (i > 0) {
        size_t parent = (i - 1) / 4;
        if (!(item.key < items[parent].key)) break;
        items[i] = items[parent];
        i = parent;
    }
    items[i] = item;
}

PathFinder::HeapItem PathFinder::Pop() {
    HeapItem top = heap.front();
    HeapItem last = heap.back();
    heap.pop_back();
    if (!heap.empty()) SiftFromTop(last);
    return top;
}

PathFinder::HeapItem PathFinder::ReplaceTop(HeapItem item) {
    HeapItem top = heap.front();
    SiftFromTop(item);
    return top;
}

PathResult PathFinder::FindPath(const GridGraph& graph, Vector2 start, Vector2 goal) {
    PathResult result;
    expandedCount = 0;
    if (!graph.Contains(start)) {
        result.isError = true;
        result.errorMessage = "start point is outside the graph";
        return result;
    }
    int startNode = graph.NearestWalkable(graph.ClampedNodeAt(start), kSnapRings);
    if (startNode < 0) {
        result.isError = true;
        result.errorMessage = "no walkable cell near the start point";
        return result;
    }
    int goalCell = graph.ClampedNodeAt(goal);
    bool isGoalExact = graph.Contains(goal) && graph.IsWalkable(goalCell);
    int goalNode = isGoalExact ? goalCell : graph.NearestWalkable(goalCell, kSnapRings);
    if (goalNode < 0) goalNode = goalCell;  // searched for anyway; ends at the nearest reachable cell

    Prepare(graph);
    const int w = graph.Width();
    const int gx = graph.NodeX(goalNode);
    const int gy = graph.NodeY(goalNode);
    const uint32_t straight = straightCost;
    const uint32_t diagonal = diagonalCost;
    const uint32_t moveCost[8] = {straight, straight, straight, straight,
                                  diagonal, diagonal, diagonal, diagonal};
    const int moveOffset[8] = {1, -1, w, -w, w + 1, -w + 1, w - 1, -w - 1};
    // Octile distance in the same fixed point as the move costs, so it never overestimates them.
    auto heuristic = [&](int x, int y) {
        uint32_t dx = uint32_t(std::abs(x - gx));
        uint32_t dy = uint32_t(std::abs(y - gy));
        uint32_t lo = std::min(dx, dy);
        uint32_t hi = std::max(dx, dy);
        return straight * (hi - lo) + diagonal * lo;
    };
    auto packXY = [](int x, int y) { return uint32_t(x) | (uint32_t(y) << 16); };

    const uint32_t openMark = 2 * generation;
    const uint32_t closedMark = openMark + 1;
    CellState* state = cells.data();
    const uint8_t* allowed = moves.data();
    uint8_t* parents = parentMove.data();

    const int sx = graph.NodeX(startNode);
    const int sy = graph.NodeY(startNode);
    const uint32_t startH = heuristic(sx, sy);
    state[startNode] = {0, openMark};
    Push({uint64_t(startH) << 32 | startH, uint32_t(startNode), packXY(sx, sy)});
    int bestNode = startNode;
    uint32_t bestH = startH;
    bool isFound = false;

    // The best successor of the last expansion is held back: most often it is the next to expand,
    // and then it never goes through the heap.
    HeapItem carry;
    bool hasCarry = false;
    while (true) {
        HeapItem item;
        if (hasCarry) {
            item = !heap.empty() && heap.front().key < carry.key ? ReplaceTop(carry) : carry;
            hasCarry = false;
        } else if (!heap.empty()) {
            item = Pop();
        } else {
            break;
        }
        const int p = int(item.node);
        CellState& cell = state[p];
        if (cell.mark == closedMark) continue;
        cell.mark = closedMark;
        ++expandedCount;
        uint32_t hNode = uint32_t(item.key);
        if (hNode < bestH) {
            bestH = hNode;
            bestNode = p;
        }
        if (p == goalNode) {
            isFound = true;
            break;
        }
        const int x = int(item.xy & 0xFFFFu);
        const int y = int(item.xy >> 16);
        const uint32_t g = cell.g;
        for (unsigned mask = allowed[p]; mask != 0; mask &= mask - 1) {
            const int k = std::countr_zero(mask);
            const int n = p + moveOffset[k];
            CellState& next = state[n];
            const uint32_t ng = g + moveCost[k];
            // A closed cell never improves: the heuristic is consistent with the move costs.
            if (next.mark >= openMark && ng >= next.g) continue;
            next = {ng, openMark};
            parents[n] = uint8_t(k);
            const int nx = x + kMoveX[k];
            const int ny = y + kMoveY[k];
            const uint32_t nh = heuristic(nx, ny);
            HeapItem found{uint64_t(ng + nh) << 32 | nh, uint32_t(n), packXY(nx, ny)};
            if (!hasCarry) {
                carry = found;
                hasCarry = true;
            } else if (found.key < carry.key) {
                Push(carry);
                carry = found;
            } else {
                Push(found);
            }
        }
    }

    const int endNode = isFound ? goalNode : bestNode;
    pathCells.clear();
    for (int q = endNode; q != startNode; q -= moveOffset[parents[q]]) pathCells.push_back(q);
    pathCells.push_back(startNode);
    std::reverse(pathCells.begin(), pathCells.end());
    result.isPartial = !(isFound && isGoalExact);

    // Corners only: a cell is kept where the direction of travel changes.
    pointBuffer.clear();
    pointBuffer.push_back(Vector3(start.x, start.y, 0.0f));
    for (size_t i = 1; i + 1 < pathCells.size(); ++i) {
        if (parents[pathCells[i]] != parents[pathCells[i + 1]]) {
            pointBuffer.push_back(Vector3(graph.NodeCenter(pathCells[i])));
        }
    }
    Vector2 end = result.isPartial ? graph.NodeCenter(endNode) : goal;
    if (pathCells.size() > 1 || !(end == start)) pointBuffer.push_back(Vector3(end.x, end.y, 0.0f));
    result.points.assign(pointBuffer.begin(), pointBuffer.end());
    return result;
}

}  // namespace engine
