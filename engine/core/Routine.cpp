// Routine promise and the waits; the resuming itself is the scheduler's.
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frames come from a pool of the thread that runs the routine, with no lock.
BlockPool& FramePool() {
    // Take and Give both use the calling thread's pool, so a frame should be destroyed on the
    // thread that created it.
    thread_local BlockPool pool(64 * 1024);
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    return FramePool().Take(size);
}

void Routine::promise_type::operator delete(void* pointer, size_t size) noexcept {
    FramePool().Give(pointer, size);
}

// Picks what runs after a coroutine's body ends. A child that ended normally passes control to its
// waiting parent; returning the handle instead of calling resume keeps long chains from growing
// the stack.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineTask* task = p.task;
    if (p.continuation && !p.isFailed && task && !task->isDone) {
        task->leaf = p.continuation;
        return p.continuation;
    }
    // The outermost routine ended, or a child failed: the whole routine ends.
    if (task) task->isDone = true;
    // Control goes back to whoever resumed the routine; the finished frame stays suspended until
    // its handle is destroyed.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Set before the final suspend, which then does not resume the parent, so a parent cannot
    // catch its child's exception.
    isFailed = true;
    RoutineSlotTable* table = detail::runningRoutineTable;
    Component* owner =
        task && table && task->slot < table->slots.size() ? table->slots[task->slot].owner : nullptr;
    // The owner is cleared when a routine stops, hence the general name as a fallback.
    std::string where = owner ? owner->DebugName() : std::string("a routine");
    ReportException("routine", where, std::current_exception());
}

namespace detail {
thread_local RoutineSlotTable* runningRoutineTable = nullptr;

void WaitOnCondition(std::coroutine_handle<> leaf, RoutineTask* task, std::function<bool()>* condition,
                     int64_t frame) noexcept {
    if (!task) return;
    task->leaf = leaf;
    // Only the address is kept, in the same storage as until, so the callable must stay put while
    // waiting and kind must say which member is valid.
    task->condition = condition;
    task->frame = frame;
    task->kind = WaitKind::Condition;
}
}  // namespace detail

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    RoutineTask* task = parent.promise().task;
    // The child shares the parent's record, so a wait at any depth lands on the outermost
    // routine's task.
    childPromise.task = task;
    childPromise.continuation = parent;
    // With no record, or a routine already ended, neither child nor parent is resumed here.
    if (!task || task->isDone) return std::noop_coroutine();
    task->leaf = child;
    return child;
}

RoutineWaitAwaiter WaitSeconds(float seconds) {
    // Stores an end time, not a duration: at clock 10.0, 2.5 seconds gives 12.5.
    return RoutineWaitAwaiter{Time::timeAsDouble() + seconds, Time::frameCount(), WaitKind::ScaledSeconds};
}

RoutineWaitAwaiter WaitRealSeconds(float seconds) {
    // Uses the unscaled clock, so the end time must be compared with that same clock.
    return RoutineWaitAwaiter{Time::unscaledTimeAsDouble() + seconds, Time::frameCount(),
                              WaitKind::RealSeconds};
}

ConditionAwaiter WaitUntil(std::function<bool()> condition) {
    return ConditionAwaiter{std::move(condition), Time::frameCount()};
}

RoutineWaitAwaiter WaitFixedStep() {
    // The 0.0 is only a filler, since until has meaning just for the two kinds of seconds.
    return RoutineWaitAwaiter{0.0, Time::frameCount(), WaitKind::FixedStep};
}

RoutineWaitAwaiter WaitEndOfFrame() {
    return RoutineWaitAwaiter{0.0, Time::frameCount(), WaitKind::EndOfFrame};
}

}  // namespace engine
