// Routine bookkeeping: tasks are records reused by serial; a waiting task sits in the queue of what
// it waits for, so a walk touches only the routines that may be due. Finished tasks are unlinked at
// once and their frames destroyed at the next compaction, never while a routine is running.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Sums of 1/60 s steps fall a hair short of round numbers.
constexpr double kClockSlack = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() : life(std::make_shared<ObjectLife>()) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    life->isAlive = false;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    GameObject* object = owner ? owner->gameObject() : nullptr;
    if (!object || !object->activeInHierarchy()) {
        Log::Warning("A routine cannot start on " + (owner ? owner->DebugName() : std::string("nothing")) +
                     ": its object is inactive");
        return {};
    }
    RoutineTask* task;
    if (!freeTasks.empty()) {
        task = freeTasks.back();
        freeTasks.pop_back();
    } else {
        task = &tasks.emplace_back();
    }
    auto handle = routine.Release();
    task->top = handle;
    task->leaf = handle;
    task->owner = owner;
    task->wait = {};
    task->isDone = false;
    task->isFinishListed = false;
    handle.promise().task = task;
    owner->routineTasks.push_back(task);
    ++runningCount;
    RoutineHandle result(life, task);
    Resume(*task);
    return result;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (RoutineTask* task = handle.Live()) MarkDone(*task);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner || owner->routineTasks.empty()) return;
    auto list = owner->routineTasks;
    for (RoutineTask* task : list) MarkDone(*task);
}

void RoutineScheduler::MarkDone(RoutineTask& task) {
    task.isDone = true;
    if (task.owner) {
        auto& list = task.owner->routineTasks;
        auto it = std::find(list.begin(), list.end(), &task);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
        task.owner = nullptr;
    }
    if (task.condition) *task.condition = nullptr;
    if (!task.isFinishListed) {
        task.isFinishListed = true;
        finished.push_back(&task);
        --runningCount;
    }
}

std::vector<RoutineScheduler::Entry>& RoutineScheduler::QueueFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::FixedStep:
            return fixedQueue;
        case WaitKind::EndOfFrame:
            return endOfFrameQueue;
        default:
            return frameQueue;
    }
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.isDone) return;
    // A routine of an object that left the hierarchy (a pooled object put back) was stopped then,
    // so a task with an owner is current: no generation to compare here.
    if (!task.owner) {
        MarkDone(task);
        return;
    }
    task.leaf.resume();
    if (task.isDone)
        MarkDone(task);
    else
        QueueFor(task.wait.kind).push_back(Entry{&task, task.serial});
}

void RoutineScheduler::ResumeQueue(std::vector<Entry>& queue, WaitKind phase) {
    if (!queue.empty()) {
        // Routines that begin waiting during this walk (new ones too) wait for the next one.
        std::vector<Entry> due;
        due.swap(walking);
        due.swap(queue);
        const bool isFramePhase = phase == WaitKind::Frame;
        const int64_t frame = Time::frameCount();
        const double now = Time::timeAsDouble() + kClockSlack;
        const double realNow = Time::unscaledTimeAsDouble() + kClockSlack;
        const size_t count = due.size();
        for (size_t i = 0; i < count; ++i) {
            // The walk is bound by memory: fetch the tasks and frames a little ahead.
            if (i + 8 < count) __builtin_prefetch(due[i + 8].task);
            if (i + 4 < count) {
                const RoutineTask* ahead = due[i + 4].task;
                __builtin_prefetch(ahead->leaf.address());
                __builtin_prefetch(ahead->owner);
            }
            const Entry& e = due[i];
            RoutineTask& task = *e.task;
            if (task.serial != e.serial || task.isDone) continue;
            if (isFramePhase) {
                const RoutineWait& w = task.wait;
                bool isDue = frame > w.frame;
                if (isDue && w.kind == WaitKind::ScaledSeconds) isDue = now >= w.until;
                if (isDue && w.kind == WaitKind::RealSeconds) isDue = realNow >= w.until;
                if (isDue && w.kind == WaitKind::Condition && task.condition && *task.condition) {
                    try {
                        isDue = (*task.condition)();
                    } catch (...) {
                        ReportException("wait condition",
                                        task.owner ? task.owner->DebugName() : std::string(),
                                        std::current_exception());
                        MarkDone(task);
                        continue;
                    }
                    if (task.isDone || task.serial != e.serial) continue;
                }
                if (!isDue) {
                    queue.push_back(e);
                    continue;
                }
            }
            Resume(task);
        }
        due.clear();
        walking.swap(due);
    }
    if (!finished.empty()) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeQueue(fixedQueue, WaitKind::FixedStep);
}
void RoutineScheduler::ResumeFrame() {
    ResumeQueue(frameQueue, WaitKind::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumeQueue(endOfFrameQueue, WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
    // Destroying a frame may start or stop routines; those are settled in later rounds.
    while (!finished.empty()) {
        std::vector<RoutineTask*> batch;
        batch.swap(finished);
        for (RoutineTask* task : batch) {
            if (task->owner) MarkDone(*task);
            auto top = std::exchange(task->top, nullptr);
            task->leaf = nullptr;
            if (top) top.destroy();
            ++task->serial;
            task->isFinishListed = false;
            freeTasks.push_back(task);
        }
    }
}

void RoutineScheduler::CollectFinished() {
    if (!finished.empty()) Compact();
}

void RoutineScheduler::Clear() {
    // Destroying a frame may start or stop others; a few rounds settle it.
    for (int round = 0; round < 4 && runningCount > 0; ++round) {
        for (RoutineTask& task : tasks)
            if (task.top && !task.isDone) MarkDone(task);
        Compact();
    }
    Compact();
    frameQueue.clear();
    fixedQueue.clear();
    endOfFrameQueue.clear();
}

}  // namespace engine
