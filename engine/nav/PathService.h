// The scene's path-finding service: grid graphs, their rescans from the obstacle colliders, and a
// queue of path requests answered at the start of a later frame, before its physics steps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/PathFinder.h"

namespace engine {

class PathService : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::PathService;
    using Callback = std::function<void(const PathResult&)>;

    explicit PathService(Scene& scene) : SceneService(scene) {}

    // Layers whose colliders block cells, and how far from a cell centre they still block it.
    uint32_t obstacleLayerMask = 0;
    float collisionRadius = 0.4f;

    GridGraph& AddGraph(GridGraph graph);
    std::vector<GridGraph>& Graphs() { return graphs; }
    // The first graph that contains the point, or nullptr.
    const GridGraph* GraphAt(Vector2 point) const;
    // Rescans every graph from the enabled colliders of the obstacle layers, as they stand now.
    void Scan();

    // Queues a request; the callback runs in a later frame while `owner` lives. Returns its id.
    uint64_t Request(Vector2 start, Vector2 goal, Callback callback, Component* owner);
    void Cancel(uint64_t requestId);
    bool IsPending(uint64_t requestId) const;
    size_t PendingCount() const { return pending.size(); }
    // Answers the requests made before this frame (or all of them), in the order they came.
    void AnswerPending(bool isIncludingThisFrame = false);
    // Runs one search now (benchmarks, tools); nothing is queued.
    PathResult FindNow(Vector2 start, Vector2 goal);

  private:
    struct PendingRequest {
        uint64_t id = 0;
        int64_t frame = 0;
        Vector2 start;
        Vector2 goal;
        Callback callback;
        Ref<Component> owner;
    };

    std::vector<GridGraph> graphs;
    std::vector<PendingRequest> pending;
    PathFinder finder;
    uint64_t nextRequestId = 1;
};

}  // namespace engine
