// Routine promise and the waits; the resuming itself is the scheduler's.
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineTask* task = p.task;
    if (p.continuation && !p.isFailed && task && !task->isDone) {
        task->leaf = p.continuation;
        return p.continuation;
    }
    // The outermost routine ended, or a child failed: the whole routine ends.
    if (task) task->isDone = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    isFailed = true;
    std::string where = (task && task->owner) ? task->owner->DebugName() : std::string("a routine");
    ReportException("routine", where, std::current_exception());
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    RoutineTask* task = parent.promise().task;
    childPromise.task = task;
    childPromise.continuation = parent;
    if (!task || task->isDone) return std::noop_coroutine();
    task->leaf = child;
    return child;
}

RoutineWaitAwaiter NextFrame() {
    RoutineWaitAwaiter a;
    a.wait.kind = WaitKind::Frame;
    a.wait.frame = Time::frameCount();
    return a;
}

RoutineWaitAwaiter WaitSeconds(float seconds) {
    RoutineWaitAwaiter a;
    a.wait.kind = WaitKind::ScaledSeconds;
    a.wait.frame = Time::frameCount();
    a.wait.until = Time::timeAsDouble() + seconds;
    return a;
}

RoutineWaitAwaiter WaitRealSeconds(float seconds) {
    RoutineWaitAwaiter a;
    a.wait.kind = WaitKind::RealSeconds;
    a.wait.frame = Time::frameCount();
    a.wait.until = Time::unscaledTimeAsDouble() + seconds;
    return a;
}

ConditionAwaiter WaitUntil(std::function<bool()> condition) {
    return ConditionAwaiter{std::move(condition), Time::frameCount()};
}

RoutineWaitAwaiter WaitFixedStep() {
    RoutineWaitAwaiter a;
    a.wait.kind = WaitKind::FixedStep;
    a.wait.frame = Time::frameCount();
    return a;
}

RoutineWaitAwaiter WaitEndOfFrame() {
    RoutineWaitAwaiter a;
    a.wait.kind = WaitKind::EndOfFrame;
    a.wait.frame = Time::frameCount();
    return a;
}

}  // namespace engine
