// Routine bookkeeping: each task sits in its outermost frame and is found through a slot reused by
// serial; a waiting task sits in the queue of what it waits for, so a walk touches only the routines
// that may be due. Finished tasks are unlinked at once and their frames destroyed at the next
// compaction, never while a routine is running.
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
// How many routines ahead the walk fetches frames and owners.
constexpr size_t kAhead = 8;
}  // namespace

RoutineScheduler::RoutineScheduler() : table(std::make_shared<RoutineSlotTable>()) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    table->isAlive = false;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    GameObject* object = owner ? owner->gameObject() : nullptr;
    if (!object || !object->activeInHierarchy()) {
        Log::Warning("A routine cannot start on " + (owner ? owner->DebugName() : std::string("nothing")) +
                     ": its object is inactive");
        return {};
    }
    auto handle = routine.Release();
    RoutineTask* task = &handle.promise().record;
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(table->slots.size());
        table->slots.emplace_back();
    }
    table->slots[slot].task = task;
    task->serial = table->slots[slot].serial;
    task->top = handle;
    task->leaf = handle;
    task->owner = owner;
    task->slot = slot;
    handle.promise().task = task;
    owner->routineTasks.push_back(task);
    ++runningCount;
    RoutineHandle result(table, slot);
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

inline void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.isDone) return;
    // A routine of an object that left the hierarchy (a pooled object put back) was stopped then,
    // so a task with an owner is current: no generation to compare here.
    if (!task.owner) {
        MarkDone(task);
        return;
    }
    task.leaf.resume();
    if (task.isDone) {
        MarkDone(task);
        return;
    }
    const Entry entry{&task, task.owner, task.slot, task.serial};
    if (task.wait.kind == WaitKind::Frame)
        frameQueue.push_back(entry);
    else
        QueueFor(task.wait.kind).push_back(entry);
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
        const RoutineSlot* slots = table->slots.data();
        for (size_t i = 0; i < count; ++i) {
            // The walk is bound by memory: fetch the frames, then their owners, a little ahead.
            // Prefetching a stale entry's address is harmless: nothing is read through it here.
            if (i + kAhead < count) {
                __builtin_prefetch(due[i + kAhead].task);
                __builtin_prefetch(due[i + kAhead].owner);
            }
            const Entry& e = due[i];
            if (slots[e.slot].serial != e.serial || e.task->isDone) continue;
            RoutineTask& task = *e.task;
            if (isFramePhase) {
                const RoutineWait& w = task.wait;
                bool isDue = frame > w.frame;
                if (w.kind == WaitKind::Frame) {
                    // the common wait: nothing more to check
                } else if (isDue && w.kind == WaitKind::ScaledSeconds) {
                    isDue = now >= w.until;
                } else if (isDue && w.kind == WaitKind::RealSeconds) {
                    isDue = realNow >= w.until;
                } else if (isDue && w.kind == WaitKind::Condition && task.condition && *task.condition) {
                    try {
                        isDue = (*task.condition)();
                    } catch (...) {
                        ReportException("wait condition",
                                        task.owner ? task.owner->DebugName() : std::string(),
                                        std::current_exception());
                        MarkDone(task);
                        continue;
                    }
                    // The condition may have started routines (the table may have grown) or ended this one.
                    slots = table->slots.data();
                    if (slots[e.slot].serial != e.serial || task.isDone) continue;
                }
                if (!isDue) {
                    queue.push_back(e);
                    continue;
                }
            }
            Resume(task);
            slots = table->slots.data();  // routines started by this one may have grown the table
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
            const uint32_t slot = task->slot;
            auto top = std::exchange(task->top, nullptr);
            // The task goes with the frame it sits in; the slot is told first, as destroying the
            // frame may start routines that take slots.
            RoutineSlot& entry = table->slots[slot];
            entry.task = nullptr;
            ++entry.serial;
            freeSlots.push_back(slot);
            if (top) top.destroy();
        }
    }
}

void RoutineScheduler::CollectFinished() {
    if (!finished.empty()) Compact();
}

void RoutineScheduler::Clear() {
    // Destroying a frame may start or stop others; a few rounds settle it.
    for (int round = 0; round < 4 && runningCount > 0; ++round) {
        for (size_t i = 0; i < table->slots.size(); ++i)
            if (RoutineTask* task = table->slots[i].task; task && !task->isDone) MarkDone(*task);
        Compact();
    }
    Compact();
    frameQueue.clear();
    fixedQueue.clear();
    endOfFrameQueue.clear();
}

}  // namespace engine
