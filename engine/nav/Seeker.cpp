// Seeker requests through the scene's path service.
#include "engine/nav/Seeker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/PathService.h"

namespace engine {

// Without a game object there is no scene to ask: nothing is requested and the callback is not
// kept.
void Seeker::StartPath(Vector3 start, Vector3 goal, Callback callback) {
    PathService* service = gameObject() ? &gameObject()->scene()->Service<PathService>() : nullptr;
    if (!service) return;
    if (requestId) service->Cancel(requestId);
    requestId = service->Request(
        start.XY(), goal.XY(),
        [this, cb = std::move(callback)](const PathResult& result) {
            // The id is cleared before the callback runs. Cleared afterwards, it would wipe the id
            // of a new request that the callback starts through StartPath.
            requestId = 0;
            lastPath = result;
            if (cb) cb(result);
        },
        this);
}

namespace {
PathService* Existing(const Component& c) {
    return c.gameObject() ? &c.gameObject()->scene()->Service<PathService>() : nullptr;
}
}  // namespace

void Seeker::CancelCurrentPathRequest() {
    if (!requestId) return;
    if (PathService* service = Existing(*this)) service->Cancel(requestId);
    requestId = 0;
}

// Holding an id does not settle it: the service is asked too, so an id it no longer has pending
// also reads as done.
bool Seeker::IsDone() const {
    if (!requestId) return true;
    PathService* service = Existing(*this);
    return !service || !service->IsPending(requestId);
}

void Seeker::OnDisable() {
    CancelCurrentPathRequest();
}

}  // namespace engine
