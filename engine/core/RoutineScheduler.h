// Keeps every started routine and resumes them at their points of the frame.
#pragma once

#include <cstdint>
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
    // A waiting routine is its task alone; a routine stopped while it waits is blanked out of its
    // queue at once, so every entry the walk meets is a live frame.
    using Entry = RoutineTask*;

    std::vector<Entry>& QueueFor(WaitKind kind);
    void ResumeQueue(std::vector<Entry>& queue, WaitKind phase);
    void Resume(RoutineTask& task);
    void Enqueue(RoutineTask& task);
    // Blanks a stopped task's entry out of its queue or out of the walk in progress.
    void Unqueue(RoutineTask& task);
    void MarkDone(RoutineTask& task);
    void Compact();

    // Slot numbers stay with a routine until its frame is destroyed; handles share the table.
    std::shared_ptr<RoutineSlotTable> table;
    std::vector<uint32_t> freeSlots;
    std::vector<RoutineTask*> finished;
    // Each waiting routine sits in the queue of its wait, in the order it began waiting.
    std::vector<Entry> frameQueue;
    std::vector<Entry> fixedQueue;
    std::vector<Entry> endOfFrameQueue;
    std::vector<Entry> walking;
    std::vector<Entry>* due = nullptr;  // the walk in progress, if any
    size_t walkNext = 0;                // its first entry not yet taken off
    size_t runningCount = 0;
};

}  // namespace engine
