// Routines: C++20 coroutines owned by a component and resumed by the frame loop, and what they can wait for.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Future.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

enum class WaitKind : uint8_t { Frame, ScaledSeconds, RealSeconds, Condition, FixedStep, EndOfFrame };

// One coroutine's share of the routine bookkeeping; the outermost coroutine's copy is the record of
// the whole started routine. It is kept to what a resume reads, so a waiting routine's frame spans
// two cache lines; the owner and the serial sit in the scheduler's slot table.
struct RoutineTask {
    std::coroutine_handle<> leaf;  // innermost suspended coroutine: the one to resume
    union {
        double until;                      // clock value for the two kinds of seconds
        std::function<bool()>* condition;  // WaitUntil: the callable in the waiting awaiter
    };
    int64_t frame = 0;  // frame in which the wait began; frame waits resume in a later frame
    uint32_t slot = 0;
    uint32_t queuePos = 0;  // where in its queue (or the walk) it waits, while isQueued
    WaitKind kind = WaitKind::Frame;
    bool isDone = false;
    bool isFailed = false;           // this coroutine threw (per coroutine, outermost or child)
    uint8_t isQueued : 1 = 0;        // a queue holds it at queuePos
    uint8_t isFinishListed : 1 = 0;  // stopped and counted out
    RoutineTask() : until(0.0) {}
};

// Where a started routine's record is; reused slots count up their serial.
struct RoutineSlot {
    RoutineTask* task = nullptr;
    Component* owner = nullptr;  // cleared when the routine stops
    uint32_t serial = 0;
};

// The slots of one scheduler, shared with the handles so that a handle can outlive the scene.
struct RoutineSlotTable {
    bool isAlive = true;
    std::vector<RoutineSlot> slots;
};

namespace detail {
// The slots of the scheduler resuming routines on this thread (name the owner when a routine throws).
extern thread_local RoutineSlotTable* runningRoutineTable;
// Writes a condition wait onto the routine that h runs in; the callable stays in the awaiter.
void WaitOnCondition(std::coroutine_handle<> leaf, RoutineTask* task, std::function<bool()>* condition,
                     int64_t frame) noexcept;
}  // namespace detail

// A routine's body runs at once up to its first wait. Awaitables: NextFrame, WaitSeconds (scaled),
// WaitRealSeconds, WaitUntil, WaitFixedStep, WaitEndOfFrame, another Routine, a RoutineHandle, a Future<T>.
// A routine's frame outlives the call that made it, so: no capturing lambda is a coroutine, no
// reference parameters, and no co_await inside an initialiser list. Our compiler destroys a lambda
// or a braced temporary written inside a co_await's operand twice (a captured Ref lets go of its
// life token once too often): name it in a local first (tools/check_routines.py finds them).
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // The RoutineTask base is the routine's record when this is the outermost coroutine.
    struct promise_type : RoutineTask {
        RoutineTask* task = nullptr;  // the record of the outermost routine it runs in
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool of their own so the routines of a frame sit close in memory.
        static void* operator new(size_t size);
        static void operator delete(void* pointer, size_t size) noexcept;
    };

    // Awaiting a routine runs it as a child at once; the parent goes on when the child ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, nullptr); }
    ChildAwaiter operator co_await() const noexcept { return ChildAwaiter{handle}; }

  private:
    Handle handle;
};

// Started routine; stopping a finished or empty handle does nothing. Safe to keep past the scene.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(std::shared_ptr<RoutineSlotTable> table, uint32_t slotIndex)
        : slots(std::move(table)), slot(slotIndex), serial(slots->slots[slotIndex].serial) {}
    bool IsRunning() const { return Live() != nullptr; }
    explicit operator bool() const { return IsRunning(); }
    // The task while it runs, else nullptr.
    RoutineTask* Live() const {
        if (!slots || !slots->isAlive || slot >= slots->slots.size()) return nullptr;
        const RoutineSlot& s = slots->slots[slot];
        return s.serial == serial && s.task && !s.task->isDone ? s.task : nullptr;
    }

  private:
    std::shared_ptr<RoutineSlotTable> slots;
    uint32_t slot = 0;
    uint32_t serial = 0;
};

// The plain waits: what to wait for is written on the routine's task.
struct RoutineWaitAwaiter {
    double until = 0.0;
    int64_t frame = 0;
    WaitKind kind = WaitKind::Frame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        if (RoutineTask* t = h.promise().task) {
            if (t->leaf != h) t->leaf = h;
            t->until = until;
            t->frame = frame;
            t->kind = kind;
        }
    }
    void await_resume() const noexcept {}
};

// WaitUntil: the callable lives in the awaiter, which stays in the frame while the routine waits.
struct ConditionAwaiter {
    std::function<bool()> condition;
    int64_t frame = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        detail::WaitOnCondition(h, h.promise().task, &condition, frame);
    }
    void await_resume() const noexcept {}
};

// The commonest wait, written straight onto the task: no copy of a wait through the frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        if (RoutineTask* t = h.promise().task) {
            if (t->leaf != h) t->leaf = h;
            t->frame = Time::frameCount();
            t->kind = WaitKind::Frame;
        }
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's update.
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Scaled seconds: stands still while the time scale is 0; 0 seconds resumes on the next frame.
RoutineWaitAwaiter WaitSeconds(float seconds);
// Real seconds: go on while paused.
RoutineWaitAwaiter WaitRealSeconds(float seconds);
// Checked once a frame from the next frame on.
ConditionAwaiter WaitUntil(std::function<bool()> condition);
// Resumes after the next physics step (none run at time scale 0).
RoutineWaitAwaiter WaitFixedStep();
// Resumes after this frame's drawing.
RoutineWaitAwaiter WaitEndOfFrame();

// Waits until another started routine has ended.
inline ConditionAwaiter operator co_await(RoutineHandle other) {
    return WaitUntil([other] { return !other.IsRunning(); });
}

template <class T>
struct FutureAwaiter {
    Future<T> future;
    std::function<bool()> condition;  // kept here: the routine reads it while it waits
    bool await_ready() const noexcept { return !future.IsValid() || future.IsReady(); }
    void await_suspend(Routine::Handle h) {
        auto state = future.State();
        condition = [state] { return state->IsReady(); };
        detail::WaitOnCondition(h, h.promise().task, &condition, Time::frameCount());
    }
    // Rethrows the producer's error inside the routine (which then ends with an error log).
    T await_resume() const { return future.Get(); }
};

template <class T>
FutureAwaiter<T> operator co_await(Future<T> future) {
    return FutureAwaiter<T>{std::move(future), {}};
}

}  // namespace engine
