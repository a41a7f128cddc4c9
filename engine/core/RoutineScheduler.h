// Keeps every started routine and resumes them at their points of the frame.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler();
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

    size_t RunningCount() const { return runningCount; }
    // Destroys the frames of finished routines now (before their owners are freed).
    void CollectFinished();
    // Destroys every routine now (scene teardown).
    void Clear();

  private:
    struct Entry {
        RoutineTask* task;
        uint32_t serial;
    };

    std::vector<Entry>& QueueFor(WaitKind kind);
    void ResumeQueue(std::vector<Entry>& queue, WaitKind phase);
    void Resume(RoutineTask& task);
    void MarkDone(RoutineTask& task);
    void Compact();

    // Stable addresses: coroutine promises and handles point at their task.
    std::deque<RoutineTask> tasks;
    std::vector<RoutineTask*> freeTasks;
    std::vector<RoutineTask*> finished;
    // Each waiting task sits in the queue of its wait, in the order it began waiting.
    std::vector<Entry> frameQueue;
    std::vector<Entry> fixedQueue;
    std::vector<Entry> endOfFrameQueue;
    std::vector<Entry> walking;
    std::shared_ptr<ObjectLife> life;
    size_t runningCount = 0;
};

}  // namespace engine
