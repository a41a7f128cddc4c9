// Keeps every started routine and resumes them at their points of the frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);

    // Called by the frame loop.
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    size_t RunningCount() const;
    // Destroys the frames of finished routines now (before their owners are freed).
    void CollectFinished();
    // Destroys every routine now (scene teardown).
    void Clear();

  private:
    bool IsDue(const RoutineTask& task, WaitKind phase) const;
    void ResumePhase(WaitKind phase);
    void Resume(RoutineTask& task);
    void MarkDone(RoutineTask& task);
    void Compact();

    std::vector<std::shared_ptr<RoutineTask>> tasks;
    bool hasFinished = false;
};

}  // namespace engine
