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
    // A waiting routine; the task is read only after its slot's serial still matches (a finished
    // routine's frame, and the task in it, may be gone).
    struct Entry {
        RoutineTask* task;
        Component* owner;  // only fetched ahead, never read through
        uint32_t slot;
        uint32_t serial;
    };

    std::vector<Entry>& QueueFor(WaitKind kind);
    void ResumeQueue(std::vector<Entry>& queue, WaitKind phase);
    void Resume(RoutineTask& task);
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
    size_t runningCount = 0;
};

}  // namespace engine
