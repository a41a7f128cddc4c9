// Routine bookkeeping: tasks live in start order; finished ones are unlinked at once and their
// frames destroyed at the next compaction, never while a routine is running.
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

RoutineScheduler::~RoutineScheduler() {
    Clear();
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
    auto task = std::make_shared<RoutineTask>();
    task->top = handle;
    task->leaf = handle;
    task->owner = owner;
    task->generation = object->generation();
    handle.promise().task = task.get();
    tasks.push_back(task);
    owner->routineTasks.push_back(task.get());
    Resume(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto task = handle.Task().lock(); task && !task->isDone) MarkDone(*task);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner) return;
    auto list = owner->routineTasks;
    for (RoutineTask* task : list) MarkDone(*task);
}

void RoutineScheduler::MarkDone(RoutineTask& task) {
    task.isDone = true;
    hasFinished = true;
    if (task.owner) {
        auto& list = task.owner->routineTasks;
        auto it = std::find(list.begin(), list.end(), &task);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
        task.owner = nullptr;
    }
    task.wait.condition = nullptr;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.isDone) return;
    if (!task.owner || task.owner->gameObject()->generation() != task.generation) {
        MarkDone(task);
        return;
    }
    task.leaf.resume();
    if (task.isDone) MarkDone(task);
}

bool RoutineScheduler::IsDue(const RoutineTask& task, WaitKind phase) const {
    const RoutineWait& w = task.wait;
    if (phase != WaitKind::Frame) return w.kind == phase;
    switch (w.kind) {
        case WaitKind::Frame:
            return Time::frameCount() > w.frame;
        case WaitKind::ScaledSeconds:
            return Time::frameCount() > w.frame && Time::timeAsDouble() + kClockSlack >= w.until;
        case WaitKind::RealSeconds:
            return Time::frameCount() > w.frame && Time::unscaledTimeAsDouble() + kClockSlack >= w.until;
        case WaitKind::Condition:
            return Time::frameCount() > w.frame;
        default:
            return false;
    }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    // Routines started during this walk wait for the next one.
    const size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        if (task.isDone || !IsDue(task, phase)) continue;
        if (task.wait.kind == WaitKind::Condition) {
            bool isMet = false;
            try {
                isMet = task.wait.condition ? task.wait.condition() : true;
            } catch (...) {
                ReportException("wait condition", task.owner ? task.owner->DebugName() : std::string(),
                                std::current_exception());
                MarkDone(task);
                continue;
            }
            if (!isMet) continue;
        }
        Resume(task);
    }
    if (hasFinished) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    ResumePhase(WaitKind::FixedStep);
}
void RoutineScheduler::ResumeFrame() {
    ResumePhase(WaitKind::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumePhase(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
    std::vector<std::shared_ptr<RoutineTask>> finished;
    size_t kept = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i]->isDone)
            finished.push_back(std::move(tasks[i]));
        else
            tasks[kept++] = std::move(tasks[i]);
    }
    tasks.resize(kept);
    hasFinished = false;
    for (auto& task : finished) {
        if (task->owner) MarkDone(*task);
        auto top = std::exchange(task->top, nullptr);
        if (top) top.destroy();
    }
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(), [](auto& t) { return !t->isDone; }));
}

void RoutineScheduler::CollectFinished() {
    if (hasFinished) Compact();
}

void RoutineScheduler::Clear() {
    // Destroying a frame may start or stop others; a few rounds settle it.
    for (int round = 0; round < 4 && !tasks.empty(); ++round) {
        for (auto& task : tasks) MarkDone(*task);
        Compact();
    }
}

}  // namespace engine
