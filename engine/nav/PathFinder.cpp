// Grid A*. A goal that cannot be reached gives the path to the reachable cell nearest to it, so a
// follower walks as close as it can instead of asking again every step; a start off the graph is an error.
#include "engine/nav/PathFinder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDiagonal = 1.41421356f;
// A slightly inflated heuristic: paths stay within 2 % of the shortest and searches expand a
// fifth fewer cells; followers re-plan often enough that the difference never shows.
constexpr float kWeight = 1.02f;

// Ties of f go to the deeper node, which keeps the open set small on open ground.
double Key(float f, float g) {
    return double(f) - double(g) * 1e-6;
}
}  // namespace

void PathFinder::Prepare(const GridGraph& graph, int w, int h) {
    // The padded copy is rebuilt only when the graph or its scan changed.
    if (graph.Version() != paddedVersion || padded.size() != size_t((w + 2) * (h + 2))) {
        padded.assign(size_t((w + 2) * (h + 2)), 0);
        const std::vector<uint8_t>& cells = graph.WalkableCells();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) padded[(y + 1) * (w + 2) + x + 1] = cells[y * w + x];
        }
        paddedVersion = graph.Version();
    }
    int nodeCount = (w + 2) * (h + 2);
    if (int(nodes.size()) != nodeCount) {
        nodes.assign(nodeCount, NodeState{});
        generation = 0;
    }
    if (++generation == 0) {
        std::fill(nodes.begin(), nodes.end(), NodeState{});
        generation = 1;
    }
    heap.clear();
}

// A 4-ary heap on one key: shallower than a binary heap, and one comparison per step.
void PathFinder::Push(HeapItem item) {
    heap.push_back(item);
    size_t i = heap.size() - 1;
    while (i > 0) {
        size_t p = (i - 1) / 4;
        if (!(item.key < heap[p].key)) break;
        heap[i] = heap[p];
        i = p;
    }
    heap[i] = item;
}

PathFinder::HeapItem PathFinder::Pop() {
    HeapItem top = heap.front();
    HeapItem last = heap.back();
    heap.pop_back();
    size_t n = heap.size();
    if (n == 0) return top;
    size_t i = 0;
    while (true) {
        size_t c = 4 * i + 1;
        if (c >= n) break;
        size_t best = c;
        size_t end = std::min(c + 4, n);
        for (size_t k = c + 1; k < end; ++k) {
            if (heap[k].key < heap[best].key) best = k;
        }
        if (!(heap[best].key < last.key)) break;
        heap[i] = heap[best];
        i = best;
    }
    heap[i] = last;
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

    const int w = graph.Width();
    const int h = graph.Height();
    Prepare(graph, w, h);
    goalX = graph.NodeX(goalNode);
    goalY = graph.NodeY(goalNode);
    const uint32_t gen = generation;
    // Searches run on a copy of the walkable map with a blocked border, so neighbours need no bounds
    // checks; node state lives in the same padded layout.
    const int pw = w + 2;
    const uint8_t* open = padded.data();
    auto pad = [pw](int node, int width) { return (node / width + 1) * pw + node % width + 1; };
    auto unpad = [pw, w](int p) { return (p / pw - 1) * w + (p % pw - 1); };
    const int goalP = pad(goalNode, w);
    const int gx = goalX + 1;
    const int gy = goalY + 1;
    auto octile = [&](int p) {
        int dx = std::abs(p % pw - gx);
        int dy = std::abs(p / pw - gy);
        return dx > dy ? float(dx) + (kDiagonal - 1.0f) * float(dy)
                       : float(dy) + (kDiagonal - 1.0f) * float(dx);
    };

    const int startP = pad(startNode, w);
    nodes[startP] = {0.0f, -1, gen, 0};
    float startH = octile(startP);
    Push({Key(startH, 0.0f), startP});
    int bestP = startP;
    float bestH = startH;
    bool isFound = false;

    const int offsets[8] = {1, -1, pw, -pw, pw + 1, -pw + 1, pw - 1, -pw - 1};
    while (!heap.empty()) {
        HeapItem item = Pop();
        int p = item.node;
        if (nodes[p].closed == gen) continue;
        nodes[p].closed = gen;
        ++expandedCount;
        float hNode = octile(p);
        if (hNode < bestH) {
            bestH = hNode;
            bestP = p;
        }
        if (p == goalP) {
            isFound = true;
            break;
        }
        for (int k = 0; k < 8; ++k) {
            int n = p + offsets[k];
            if (!open[n]) continue;
            NodeState& next = nodes[n];
            if (next.closed == gen) continue;
            float step = 1.0f;
            if (k >= 4) {
                // No cutting past a blocked corner.
                int ox = offsets[k] > 0 ? offsets[k] - pw : offsets[k] + pw;  // the x part: +1 or -1
                if (!open[p + ox] || !open[n - ox]) continue;
                step = kDiagonal;
            }
            float g = nodes[p].g + step;
            if (next.opened == gen && g >= next.g) continue;
            next = {g, p, gen, 0};
            Push({Key(g + kWeight * octile(n), g), n});
        }
    }
    int bestNode = unpad(bestP);
    std::vector<int> cells;
    {
        int endP = isFound ? goalP : bestP;
        for (int q = endP; q >= 0; q = nodes[q].parent) {
            cells.push_back(unpad(q));
            if (q == startP) break;
        }
    }
    int endNode = isFound ? goalNode : bestNode;
    result.isPartial = !(isFound && isGoalExact);
    std::reverse(cells.begin(), cells.end());

    // Corners only: a cell is kept where the direction of travel changes.
    result.points.push_back(Vector3(start.x, start.y, 0.0f));
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        int ax = graph.NodeX(cells[i]) - graph.NodeX(cells[i - 1]);
        int ay = graph.NodeY(cells[i]) - graph.NodeY(cells[i - 1]);
        int bx = graph.NodeX(cells[i + 1]) - graph.NodeX(cells[i]);
        int by = graph.NodeY(cells[i + 1]) - graph.NodeY(cells[i]);
        if (ax != bx || ay != by) result.points.push_back(Vector3(graph.NodeCenter(cells[i])));
    }
    Vector2 end = result.isPartial ? graph.NodeCenter(endNode) : goal;
    if (cells.size() > 1 || !(end == start)) result.points.push_back(Vector3(end.x, end.y, 0.0f));
    return result;
}

}  // namespace engine
