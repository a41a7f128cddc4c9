// Grid A*. A goal that cannot be reached gives the path to the reachable cell nearest to it, so a
// follower walks as close as it can instead of asking again every step; a start off the graph is an error.
#include "engine/nav/PathFinder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDiagonal = 1.41421356f;

bool Less(float fa, float ga, float fb, float gb) {
    // Ties go to the deeper node, which keeps the open set small on open ground.
    return fa < fb || (fa == fb && ga > gb);
}
}  // namespace

void PathFinder::Prepare(int nodeCount) {
    if (int(gScore.size()) != nodeCount) {
        gScore.assign(nodeCount, 0.0f);
        parent.assign(nodeCount, -1);
        openStamp.assign(nodeCount, 0);
        closedStamp.assign(nodeCount, 0);
        generation = 0;
    }
    if (++generation == 0) {
        std::fill(openStamp.begin(), openStamp.end(), 0u);
        std::fill(closedStamp.begin(), closedStamp.end(), 0u);
        generation = 1;
    }
    heap.clear();
}

void PathFinder::Push(HeapItem item) {
    heap.push_back(item);
    size_t i = heap.size() - 1;
    while (i > 0) {
        size_t p = (i - 1) / 2;
        if (!Less(heap[i].f, heap[i].g, heap[p].f, heap[p].g)) break;
        std::swap(heap[i], heap[p]);
        i = p;
    }
}

PathFinder::HeapItem PathFinder::Pop() {
    HeapItem top = heap.front();
    heap.front() = heap.back();
    heap.pop_back();
    size_t i = 0;
    size_t n = heap.size();
    while (true) {
        size_t l = 2 * i + 1;
        if (l >= n) break;
        size_t c = l;
        if (l + 1 < n && Less(heap[l + 1].f, heap[l + 1].g, heap[l].f, heap[l].g)) c = l + 1;
        if (!Less(heap[c].f, heap[c].g, heap[i].f, heap[i].g)) break;
        std::swap(heap[i], heap[c]);
        i = c;
    }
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
    const std::vector<uint8_t>& open = graph.WalkableCells();
    Prepare(graph.NodeCount());
    goalX = graph.NodeX(goalNode);
    goalY = graph.NodeY(goalNode);
    const uint32_t gen = generation;
    auto octile = [&](int node) {
        int dx = std::abs(node % w - goalX);
        int dy = std::abs(node / w - goalY);
        return float(std::max(dx, dy)) + (kDiagonal - 1.0f) * float(std::min(dx, dy));
    };

    gScore[startNode] = 0.0f;
    parent[startNode] = -1;
    openStamp[startNode] = gen;
    float startH = octile(startNode);
    Push({startH, 0.0f, startNode});
    int bestNode = startNode;
    float bestH = startH;
    bool isFound = false;

    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!heap.empty()) {
        HeapItem item = Pop();
        int node = item.node;
        if (closedStamp[node] == gen || item.g > gScore[node]) continue;
        closedStamp[node] = gen;
        ++expandedCount;
        float hNode = item.f - item.g;
        if (hNode < bestH) {
            bestH = hNode;
            bestNode = node;
        }
        if (node == goalNode) {
            isFound = true;
            break;
        }
        int x = node % w;
        int y = node / w;
        for (int k = 0; k < 8; ++k) {
            int nx = x + kDx[k];
            int ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            int n = ny * w + nx;
            if (!open[n] || closedStamp[n] == gen) continue;
            float step = 1.0f;
            if (k >= 4) {
                // No cutting past a blocked corner.
                if (!open[y * w + nx] || !open[ny * w + x]) continue;
                step = kDiagonal;
            }
            float g = item.g + step;
            if (openStamp[n] == gen && g >= gScore[n]) continue;
            openStamp[n] = gen;
            gScore[n] = g;
            parent[n] = node;
            Push({g + octile(n), g, n});
        }
    }

    int endNode = isFound ? goalNode : bestNode;
    result.isPartial = !(isFound && isGoalExact);
    std::vector<int> cells;
    for (int n = endNode; n >= 0; n = parent[n]) {
        cells.push_back(n);
        if (n == startNode) break;
    }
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
