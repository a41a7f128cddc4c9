// A role's path-finding agent: one request at a time, answered later through the scene's PathService.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/PathFinder.h"

namespace engine {

class Seeker : public ComponentOf<Seeker> {
  public:
    using Callback = std::function<void(const PathResult&)>;

    // A new request replaces one still waiting; the callback never runs inside this call.
    void StartPath(Vector3 start, Vector3 goal, Callback callback);
    void CancelCurrentPathRequest();
    // No request is waiting.
    bool IsDone() const;
    // The last answer delivered.
    const PathResult& LastPath() const { return lastPath; }

    void OnDisable() override;

  private:
    uint64_t requestId = 0;
    PathResult lastPath;
};

}  // namespace engine
