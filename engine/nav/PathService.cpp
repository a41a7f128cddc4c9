// Path requests are never answered inside the call that makes them: a follower that asks from its
// physics step gets the answer at the start of the next frame, before that frame's physics steps.
#include "engine/nav/PathService.h"

#include <algorithm>

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// The reference points into a vector, so adding another graph can invalidate it.
GridGraph& PathService::AddGraph(GridGraph graph) {
    graphs.push_back(std::move(graph));
    return graphs.back();
}

const GridGraph* PathService::GraphAt(Vector2 point) const {
    // Where graphs overlap, the one added first wins.
    for (const GridGraph& g : graphs) {
        if (g.Contains(point)) return &g;
    }
    return nullptr;
}

void PathService::Scan() {
    std::vector<WorldShape> obstacles;
    // The shapes are collected once and shared by all graphs, so every graph is scanned against
    // the same state of the colliders.
    obstacles = scene().Service<Physics2D>().CollectShapes(obstacleLayerMask);
    for (GridGraph& g : graphs) g.Scan(obstacles, collisionRadius);
}

uint64_t PathService::Request(Vector2 start, Vector2 goal, Callback callback, Component* owner) {
    PendingRequest r;
    r.id = nextRequestId++;
    // The frame stamp is what lets AnswerPending hold the request back until a later frame.
    r.frame = Time::frameCount();
    r.start = start;
    r.goal = goal;
    r.callback = std::move(callback);
    r.owner = Ref<Component>(owner);
    pending.push_back(std::move(r));
    return pending.back().id;
}

// An id that is unknown or already answered is ignored.
void PathService::Cancel(uint64_t requestId) {
    std::erase_if(pending, [requestId](const PendingRequest& r) { return r.id == requestId; });
}

bool PathService::IsPending(uint64_t requestId) const {
    return std::any_of(pending.begin(), pending.end(),
                       [requestId](const PendingRequest& r) { return r.id == requestId; });
}

PathResult PathService::FindNow(Vector2 start, Vector2 goal) {
    // The start alone picks the graph. A goal outside it is no error: the finder returns a partial
    // path towards it.
    const GridGraph* graph = GraphAt(start);
    if (!graph) {
        PathResult error;
        error.isError = true;
        error.errorMessage = "start point is outside every path graph";
        return error;
    }
    return finder.FindPath(*graph, start, goal);
}

void PathService::AnswerPending(bool isIncludingThisFrame) {
    int64_t frame = Time::frameCount();
    // Due requests leave the queue before any callback runs, so a callback may call Request
    // without disturbing this loop; its new request waits for a later call. IsPending is already
    // false for the whole batch by then.
    std::vector<PendingRequest> due;
    std::erase_if(pending, [&](PendingRequest& r) {
        // A request made in frame 10 stays queued during frame 10 and is answered from frame 11
        // on.
        if (!isIncludingThisFrame && r.frame >= frame) return false;
        due.push_back(std::move(r));
        return true;
    });
    for (PendingRequest& r : due) {
        // Checked just before each answer, because an earlier callback in the batch may have ended
        // this owner's life. Skipping here also saves the search.
        if (!r.owner.IsAlive() || !r.callback) continue;
        PathResult result = FindNow(r.start, r.goal);
        Guarded("path answer", static_cast<const Component*>(r.owner.Get()), [&] { r.callback(result); });
    }
}

}  // namespace engine
