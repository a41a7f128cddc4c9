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
    RoutineTask* task = &handle.promise();
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(table->slots.size());
        table->slots.emplace_back();
    }
    table->slots[slot].task = task;
    table->slots[slot].owner = owner;
    task->leaf = handle;
    task->slot = slot;
    handle.promise().task = task;
    owner->routineTasks.push_back(task);
    ++runningCount;
    RoutineHandle result(table, slot);
    RoutineSlotTable* outerTable = std::exchange(detail::runningRoutineTable, table.get());
    Resume(*task);
    detail::runningRoutineTable = outerTable;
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
    if (task.isQueued) Unqueue(task);
    Component*& owner = table->slots[task.slot].owner;
    if (owner) {
        auto& list = owner->routineTasks;
        auto it = std::find(list.begin(), list.end(), &task);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
        owner = nullptr;
    }
    // The callable's captures go now; the callable itself goes with the frame.
    if (task.kind == WaitKind::Condition && task.condition) {
        *task.condition = nullptr;
        task.condition = nullptr;
    }
    if (!task.isFinishListed) {
        task.isFinishListed = 1;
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

inline void RoutineScheduler::Enqueue(RoutineTask& task) {
    std::vector<Entry>& queue = task.kind == WaitKind::Frame ? frameQueue : QueueFor(task.kind);
    task.isQueued = 1;
    task.queuePos = static_cast<uint32_t>(queue.size());
    queue.push_back(&task);
}

void RoutineScheduler::Unqueue(RoutineTask& task) {
    task.isQueued = 0;
    const size_t pos = task.queuePos;
    // Waiting again in this walk puts it in its queue; not yet taken off, it is still in the walk.
    std::vector<Entry>& queue = QueueFor(task.kind);
    if (pos < queue.size() && queue[pos] == &task) {
        queue[pos] = nullptr;
    } else if (due && pos >= walkNext && pos < due->size() && (*due)[pos] == &task) {
        (*due)[pos] = nullptr;
    }
}

inline void RoutineScheduler::Resume(RoutineTask& task) {
    // A routine of an object that left the hierarchy (a pooled object put back) was stopped then,
    // so a task not done is current: its owner is not looked at here.
    if (task.isDone) return;
    task.leaf.resume();
    if (task.isDone) {
        MarkDone(task);
        return;
    }
    Enqueue(task);
}

void RoutineScheduler::ResumeQueue(std::vector<Entry>& queue, WaitKind phase) {
    if (!queue.empty()) {
        // Routines that begin waiting during this walk (new ones too) wait for the next one.
        std::vector<Entry> list;
        list.swap(walking);
        list.swap(queue);
        due = &list;
        RoutineSlotTable* outerTable = std::exchange(detail::runningRoutineTable, table.get());
        const bool isFramePhase = phase == WaitKind::Frame;
        const int64_t frame = Time::frameCount();
        const double now = Time::timeAsDouble() + kClockSlack;
        const double realNow = Time::unscaledTimeAsDouble() + kClockSlack;
        // The size is read each round: clearing the scheduler from a routine empties the list.
        for (size_t i = 0; i < list.size(); ++i) {
            // The walk is bound by memory: fetch the frames a little ahead.
            if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
            walkNext = i + 1;
            if (!list[i]) continue;
            RoutineTask& task = *list[i];
            task.isQueued = 0;
            if (isFramePhase && task.kind != WaitKind::Frame) {
                bool isDue = frame > task.frame;
                if (isDue && task.kind == WaitKind::ScaledSeconds) {
                    isDue = now >= task.until;
                } else if (isDue && task.kind == WaitKind::RealSeconds) {
                    isDue = realNow >= task.until;
                } else if (isDue && task.kind == WaitKind::Condition && task.condition && *task.condition) {
                    try {
                        isDue = (*task.condition)();
                    } catch (...) {
                        Component* owner = table->slots[task.slot].owner;
                        ReportException("wait condition", owner ? owner->DebugName() : std::string(),
                                        std::current_exception());
                        MarkDone(task);
                        continue;
                    }
                    // The condition may have ended this routine.
                    if (task.isDone) continue;
                }
                if (!isDue) {
                    Enqueue(task);
                    continue;
                }
                // The awaiter holding the callable goes as the routine resumes.
                if (task.kind == WaitKind::Condition) task.condition = nullptr;
            } else if (isFramePhase && frame <= task.frame) {
                Enqueue(task);
                continue;
            }
            Resume(task);
        }
        due = nullptr;
        detail::runningRoutineTable = outerTable;
        list.clear();
        walking.swap(list);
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
            const uint32_t slot = task->slot;
            if (table->slots[slot].owner) MarkDone(*task);
            auto top = Routine::Handle::from_promise(static_cast<Routine::promise_type&>(*task));
            // The task goes with the frame it sits in; the slot is told first, as destroying the
            // frame may start routines that take slots.
            RoutineSlot& entry = table->slots[slot];
            entry.task = nullptr;
            entry.owner = nullptr;
            ++entry.serial;
            freeSlots.push_back(slot);
            top.destroy();
        }
    }
}

void RoutineScheduler::CollectFinished() {
    if (!finished.empty()) Compact();
}

void RoutineScheduler::Clear() {
    // The queues, and a walk in progress, let go of everything first.
    auto release = [this](std::vector<Entry>& queue, size_t from) {
        for (size_t i = from; i < queue.size(); ++i)
            if (queue[i]) queue[i]->isQueued = 0;
        queue.clear();
    };
    if (due) release(*due, walkNext);
    release(frameQueue, 0);
    release(fixedQueue, 0);
    release(endOfFrameQueue, 0);
    // Destroying a frame may start or stop others; a few rounds settle it.
    for (int round = 0; round < 4 && runningCount > 0; ++round) {
        for (size_t i = 0; i < table->slots.size(); ++i)
            if (RoutineTask* task = table->slots[i].task; task && !task->isDone) MarkDone(*task);
        release(frameQueue, 0);
        release(fixedQueue, 0);
        release(endOfFrameQueue, 0);
        Compact();
    }
    release(frameQueue, 0);
    release(fixedQueue, 0);
    release(endOfFrameQueue, 0);
    Compact();
}

}  // namespace engine
