// Grid path-finding: answers come later and never inside the request, end exactly at a reachable goal,
// walk as close as they can to an unreachable one, and fail cheaply from outside the graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/PathFinder.h"
#include "engine/nav/PathService.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace {

// 10 x 6 cells of one unit from (0, 0); a wall at x = 5 from y = 0 to 4 leaves a gap at the top.
GridGraph WalledGraph() {
    // Cells are numbered row by row, y * width + x, so the wall is cells 5, 15, 25, 35 and 45.
    // Cell 55, in the row from y = 5 to 6, stays open as the one way through.
    GridGraph g("test", {0, 0}, 10, 6, 1.0f);
    for (int y = 0; y < 5; ++y) g.SetWalkable(y * 10 + 5, false);
    return g;
}

// Looks at 21 evenly spaced points on each segment, both ends included; on a segment 10 units long
// they are 0.5 apart, half a cell. A path with fewer than two points has no segment and gives
// false.
bool CrossesBlockedCell(const GridGraph& g, const std::vector<Vector3>& points) {
    for (size_t i = 1; i < points.size(); ++i) {
        for (int s = 0; s <= 20; ++s) {
            Vector2 p = Vector2::Lerp(points[i - 1].XY(), points[i].XY(), s / 20.0f);
            if (!g.IsWalkable(g.ClampedNodeAt(p))) return true;
        }
    }
    return false;
}

// Shortest octile cost between two cells with the finder's move rules, by plain Dijkstra.
double ReferenceCost(const GridGraph& g, int from, int to) {
    const int w = g.Width();
    // 1e18 marks a cell not reached yet, and 1e17 is the dividing line used in tests, far above
    // any real cost on these small grids.
    std::vector<double> cost(g.NodeCount(), 1e18);
    std::vector<bool> isDone(g.NodeCount(), false);
    cost[from] = 0.0;
    while (true) {
        int best = -1;
        for (int n = 0; n < g.NodeCount(); ++n) {
            // Picks the cheapest open cell by scanning them all, which is slow but needs no heap
            // whose handling could be wrong in the same way as the finder's.
            if (!isDone[n] && cost[n] < 1e17 && (best < 0 || cost[n] < cost[best])) best = n;
        }
        // When `to` is picked its cost is final, since step costs are positive. If nothing
        // reachable is left, the loop ends too, and cost[to] is still 1e18.
        if (best < 0 || best == to) break;
        isDone[best] = true;
        int x = g.NodeX(best);
        int y = g.NodeY(best);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx;
                int ny = y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= g.Height()) continue;
                if (!g.IsWalkable(ny * w + nx)) continue;
                // A diagonal step needs both cells beside it to be open, so a path cannot slip
                // past the corner of a block. The finder must keep the same rule, or the two
                // lengths could not be compared.
                if (dx != 0 && dy != 0 && (!g.IsWalkable(y * w + nx) || !g.IsWalkable(ny * w + x))) continue;
                double c = cost[best] + (dx != 0 && dy != 0 ? std::sqrt(2.0) : 1.0);
                if (c < cost[ny * w + nx]) cost[ny * w + nx] = c;
            }
        }
    }
    return cost[to];
}

double PathLength(const std::vector<Vector3>& points) {
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

}  // namespace

TEST(PathFinder, GoesRoundTheWallAndEndsExactlyAtTheGoal) {
    GridGraph g = WalledGraph();
    PathFinder finder;
    // Neither point is a cell centre, so the checks on the first and last point show that the path
    // keeps the exact positions and does not snap to the grid.
    PathResult r = finder.FindPath(g, {1.2f, 1.3f}, {8.7f, 0.6f});
    ASSERT_FALSE(r.isError);
    EXPECT_FALSE(r.isPartial);
    // Both ends lie low on opposite sides of the wall, so the straight line is blocked and there
    // must be at least one bend between them.
    ASSERT_GE(r.points.size(), 3u);
    EXPECT_EQ(r.points.front(), Vector3(1.2f, 1.3f, 0.0f));
    EXPECT_EQ(r.points.back(), Vector3(8.7f, 0.6f, 0.0f));
    bool isThroughGap = false;
    // Only the row with the gap lies above y = 5.
    for (const Vector3& p : r.points) isThroughGap |= p.y > 5.0f;
    EXPECT_TRUE(isThroughGap);
    EXPECT_FALSE(CrossesBlockedCell(g, r.points));
}

TEST(PathFinder, PathsAreTheShortestOctileOnes) {
    // Scattered blocks leave many near-equal ways across; a search that trades length for speed
    // takes a longer one here.
    const char* rows[] = {
        ".#...##..#.......#......#...#...#...#.#.", "..#........##.#...#...##..#.............",
        ".....#.#...#......#.....................", "...............##....#...#.....#.#......",
        ".............#...##......#.......##..#..", "...........................#...#........",
        "..........#....#...............#........", "#...#.....#.#..........#.#.......###..#.",
        "...........#...#.........#........#..#..", "...........#.....................#......",
        "...........#.......#...........#.#.....#", "......#...##........#..........##.......",
        "......##...#......#.....#....#..........",
    };
    // The first string is row y = 0, so the picture stands upside down compared with world space,
    // where y grows upwards.
    GridGraph g("scatter", {0, 0}, 40, 13, 1.0f);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (rows[y][x] == '#') g.SetWalkable(y * 40 + x, false);
        }
    }
    struct Query {
        int fromX, fromY, toX, toY;
    };
    const Query queries[] = {{0, 0, 39, 9}, {0, 12, 39, 9}, {5, 5, 39, 9},  {26, 7, 39, 9},
                             {39, 9, 0, 0}, {39, 0, 0, 12}, {20, 0, 19, 12}};
    PathFinder finder;
    for (const Query& q : queries) {
        int from = q.fromY * 40 + q.fromX;
        int to = q.toY * 40 + q.toX;
        double best = ReferenceCost(g, from, to);
        ASSERT_LT(best, 1e17) << "the fixture keeps every pair connected";
        // Going from centre to centre makes the drawn length equal to the step costs; other ends
        // would add pieces that the reference does not count.
        PathResult r = finder.FindPath(g, g.NodeCenter(from), g.NodeCenter(to));
        ASSERT_FALSE(r.isError);
        EXPECT_FALSE(r.isPartial);
        EXPECT_FALSE(CrossesBlockedCell(g, r.points));
        // The tolerance covers float rounding in the points. A real detour is far larger:
        // replacing one diagonal by two straight steps adds 2 - 1.414 = 0.586.
        EXPECT_NEAR(PathLength(r.points), best, 1e-3)
            << q.fromX << "," << q.fromY << " -> " << q.toX << "," << q.toY;
    }
}

TEST(PathFinder, NoCornerCuttingBetweenTwoBlockedCells) {
    GridGraph g("diag", {0, 0}, 3, 3, 1.0f);
    g.SetWalkable(1, false);  // (1, 0)
    g.SetWalkable(3, false);  // (0, 1)
    PathFinder finder;
    // The goal cell (1, 1) is open and touches the start cell, but both cells beside that diagonal
    // are blocked. The start has no legal step at all, so the answer can only be partial.
    PathResult r = finder.FindPath(g, {0.5f, 0.5f}, {1.5f, 1.5f});
    EXPECT_TRUE(r.isPartial) << "the only way is through the corner";
}

TEST(PathFinder, UnreachableOrBlockedGoalGivesNearestReachablePoint) {
    GridGraph g("island", {0, 0}, 10, 10, 1.0f);
    // A closed ring around (7, 7).
    for (int x = 5; x <= 9; ++x) {
        g.SetWalkable(5 * 10 + x, false);
        g.SetWalkable(9 * 10 + x, false);
    }
    for (int y = 5; y <= 9; ++y) {
        g.SetWalkable(y * 10 + 5, false);
        g.SetWalkable(y * 10 + 9, false);
    }
    PathFinder finder;
    PathResult r = finder.FindPath(g, {0.5f, 0.5f}, {7.5f, 7.5f});
    ASSERT_FALSE(r.isError);
    EXPECT_TRUE(r.isPartial);
    Vector2 end = r.points.back().XY();
    EXPECT_TRUE(g.IsWalkable(g.NodeAt(end)));
    // The goal is at the centre of the ring. The nearest open cells outside it, such as (7, 4)
    // with its centre at (7.5, 4.5), are 3 units away, while ending at the far start would be
    // about 9.9.
    EXPECT_LT(Vector2::Distance(end, {7.5f, 7.5f}), 4.0f);

    // A goal inside a blocked cell next to open ground moves to that ground.
    PathResult blocked = finder.FindPath(g, {0.5f, 0.5f}, {5.5f, 2.5f + 3.0f});
    // This goal is (5.5, 5.5), the centre of cell (5, 5), a blocked corner of the ring. The path
    // must go to open ground nearby and say so through isPartial.
    ASSERT_FALSE(blocked.isError);
    EXPECT_TRUE(blocked.isPartial);
}

TEST(PathFinder, StartOutsideTheGraphFailsWithoutSearching) {
    GridGraph g = WalledGraph();
    PathFinder finder;
    PathResult r = finder.FindPath(g, {-3.0f, 1.0f}, {2.0f, 2.0f});
    EXPECT_TRUE(r.isError);
    EXPECT_TRUE(r.points.empty());
    // The start is tested before the search begins, so a request from outside costs no expanded
    // cells.
    EXPECT_EQ(finder.LastExpandedCount(), 0);
}

TEST(PathFinder, RepeatedQueriesGiveTheSameAnswer) {
    GridGraph g = WalledGraph();
    PathFinder finder;
    PathResult first = finder.FindPath(g, {1.5f, 1.5f}, {8.5f, 1.5f});
    // The same finder runs a different search in between, so anything it keeps from one search to
    // the next would show as a changed answer in the last query.
    for (int i = 0; i < 3; ++i) finder.FindPath(g, {8.5f, 4.5f}, {0.5f, 0.5f});
    PathResult again = finder.FindPath(g, {1.5f, 1.5f}, {8.5f, 1.5f});
    EXPECT_EQ(first.points, again.points);
}

TEST(PathService, AnswersOnALaterFrameAndScansObstacleColliders) {
    Scene scene;
    PathService* service = &scene.Service<PathService>();
    service->AddGraph(GridGraph("map", {0, 0}, 10, 6, 1.0f));
    // Bit 4 of the mask matches layer 4, which the wall is given below. The zone stays on another
    // layer, so its cells must remain open even though it has a collider.
    service->obstacleLayerMask = 1u << 4;
    service->collisionRadius = 0.3f;
    GameObject* wall = scene.CreateObject("wall");
    wall->layer = 4;
    // With the box centred on its object, the wall covers x from 5 to 6 and y from -0.5 to 4.5.
    // Widened by the radius 0.3 it reaches y = 4.8, short of the centre of the top row at 5.5, so
    // the gap stays open.
    wall->transform()->SetPosition({5.5f, 2.0f, 0.0f});
    Collider2D::AddBox(*wall, {1.0f, 5.0f}, false);
    GameObject* trigger = scene.CreateObject("zone");  // another layer: not an obstacle
    trigger->transform()->SetPosition({2.5f, 2.5f, 0.0f});
    Collider2D::AddBox(*trigger, {2.0f, 2.0f});
    // The colliders and their positions have to be in place before this call, which marks the
    // blocked cells of the graph.
    service->Scan();
    const GridGraph& g = service->Graphs().front();
    EXPECT_FALSE(g.IsWalkable(g.NodeAt({5.5f, 1.5f})));
    EXPECT_TRUE(g.IsWalkable(g.NodeAt({5.5f, 5.5f})));
    EXPECT_TRUE(g.IsWalkable(g.NodeAt({2.5f, 2.5f})));

    GameObject* role = scene.CreateObject("role");
    Seeker* seeker = role->AddComponent<Seeker>();
    int answers = 0;
    PathResult got;
    seeker->StartPath({1.5f, 1.5f, 0}, {8.5f, 1.5f, 0}, [&](const PathResult& r) {
        ++answers;
        got = r;
    });
    EXPECT_EQ(answers, 0) << "never inside the request";
    // With false the request just made stays in the queue; the call with true then answers it.
    service->AnswerPending(false);
    EXPECT_EQ(answers, 0) << "not in the frame it was asked";
    service->AnswerPending(true);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(got.isError);
    EXPECT_EQ(got.points.back(), Vector3(8.5f, 1.5f, 0.0f));

    // A newer request replaces one still waiting; a disabled seeker gets no answer.
    seeker->StartPath({1.5f, 1.5f, 0}, {2.5f, 1.5f, 0}, [&](const PathResult&) { answers += 10; });
    seeker->StartPath({1.5f, 1.5f, 0}, {3.5f, 1.5f, 0}, [&](const PathResult&) { answers += 100; });
    service->AnswerPending(true);
    // The callbacks add 1, 10, 100 and 1000, so the sum tells which of them ran: 1 + 100 means the
    // replaced request was dropped without an answer.
    EXPECT_EQ(answers, 101);
    seeker->StartPath({1.5f, 1.5f, 0}, {3.5f, 1.5f, 0}, [&](const PathResult&) { answers += 1000; });
    role->SetActive(false);
    service->AnswerPending(true);
    EXPECT_EQ(answers, 101);

    GameObject* lost = scene.CreateObject("lost");
    PathResult outside;
    // The start lies left of the graph. Failure is still delivered through the callback, so a
    // caller waiting for an answer does not wait for ever.
    lost->AddComponent<Seeker>()->StartPath({-5, 0, 0}, {1, 1, 0}, [&](const PathResult& r) { outside = r; });
    service->AnswerPending(true);
    EXPECT_TRUE(outside.isError);
}

TEST(PathService, InTheFrameLoopAnAnswerComesBeforeTheNextFramesPhysicsStep) {
    ApplicationConfig config;
    config.backend = BackendKind::Null;
    Application app(config);
    Scene& scene = app.GetScene();
    PathService* service = &scene.Service<PathService>();
    service->AddGraph(GridGraph("map", {0, 0}, 10, 6, 1.0f));

    // Asks from its physics step, like the AI follower, and notes when the answer arrives.
    class Asker : public ComponentOf<Asker> {
      public:
        std::vector<std::string> log;
        bool isAsked = false;
        void FixedUpdate() override {
            log.push_back("step");
            if (isAsked) return;
            isAsked = true;
            GetComponent<Seeker>()->StartPath({1.5f, 1.5f, 0}, {8.5f, 4.5f, 0}, [this](const PathResult& r) {
                log.push_back(r.isError ? "error" : "answer");
            });
            // Written after StartPath returns, so an answer given inside the request would stand
            // before "asked" in the log and fail the order check below.
            log.push_back("asked");
        }
    };
    GameObject* role = scene.CreateObject("role");
    role->AddComponent<Seeker>();
    Asker* asker = role->AddComponent<Asker>();
    // Frames are run through the real loop here, not by calling AnswerPending by hand, so the test
    // covers where the loop puts the answers in relation to physics.
    for (int i = 0; i < 4; ++i) app.RunFrame();
    auto& log = asker->log;
    auto asked = std::find(log.begin(), log.end(), "asked");
    auto answer = std::find(log.begin(), log.end(), "answer");
    ASSERT_NE(asked, log.end());
    ASSERT_NE(answer, log.end());
    EXPECT_LT(asked, answer);
    // Between the request and the answer at most the rest of the asking frame's steps ran.
    for (auto it = asked + 1; it != answer; ++it) EXPECT_EQ(*it, "step");
    EXPECT_NE(answer + 1, log.end());
    EXPECT_EQ(*(answer + 1), "step") << "the answer came before the next physics step";
}
