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

// What a suspended routine waits for (a condition's callable sits on the task, off the common path).
struct RoutineWait {
    int64_t frame = 0;   // frame in which the wait began; frame waits resume in a later frame
    double until = 0.0;  // clock value for the two kinds of seconds
    WaitKind kind = WaitKind::Frame;
};

// The scheduler's record of one started routine (the outermost coroutine and its nested children).
// It lives in the outermost coroutine's promise, so a resume touches the frame and nothing else of
// the scheduler; handles and queues reach it through a numbered slot whose serial tells a reused
// slot from the old.
struct RoutineTask {
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;  // innermost suspended coroutine: the one to resume
    Component* owner = nullptr;
    std::unique_ptr<std::function<bool()>> condition;  // WaitUntil only, kept out of line
    RoutineWait wait;
    uint32_t slot = 0;
    uint32_t serial = 0;  // the slot's serial while this task holds it
    bool isDone = false;
    bool isFinishListed = false;
};

// Where a started routine's record is; reused slots count up their serial.
struct RoutineSlot {
    RoutineTask* task = nullptr;
    uint32_t serial = 0;
};

// The slots of one scheduler, shared with the handles so that a handle can outlive the scene.
struct RoutineSlotTable {
    bool isAlive = true;
    std::vector<RoutineSlot> slots;
};

// A routine's body runs at once up to its first wait. Awaitables: NextFrame, WaitSeconds (scaled),
// WaitRealSeconds, WaitUntil, WaitFixedStep, WaitEndOfFrame, another Routine, a RoutineHandle, a Future<T>.
// A routine's frame outlives the call that made it, so: no capturing lambda is a coroutine, no
// reference parameters, and no co_await inside an initialiser list.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;  // the record of the outermost routine it runs in
        RoutineTask record;           // used only when this is the outermost one
        std::coroutine_handle<> continuation;
        bool isFailed = false;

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
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        if (RoutineTask* t = h.promise().task) {
            if (t->leaf != h) t->leaf = h;
            t->wait = wait;
        }
    }
    void await_resume() const noexcept {}
};

// WaitUntil: also hands its callable to the task.
struct ConditionAwaiter {
    std::function<bool()> condition;
    int64_t frame = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        if (RoutineTask* t = h.promise().task) {
            t->leaf = h;
            t->wait = RoutineWait{frame, 0.0, WaitKind::Condition};
            if (t->condition)
                *t->condition = std::move(condition);
            else
                t->condition = std::make_unique<std::function<bool()>>(std::move(condition));
        }
    }
    void await_resume() const noexcept {}
};

// The commonest wait, written straight onto the task: no copy of a wait through the frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        if (RoutineTask* t = h.promise().task) {
            if (t->leaf != h) t->leaf = h;
            t->wait.frame = Time::frameCount();
            t->wait.kind = WaitKind::Frame;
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
    bool await_ready() const noexcept { return !future.IsValid() || future.IsReady(); }
    void await_suspend(Routine::Handle h) {
        auto state = future.State();
        ConditionAwaiter inner = WaitUntil([state] { return state->IsReady(); });
        inner.await_suspend(h);
    }
    // Rethrows the producer's error inside the routine (which then ends with an error log).
    T await_resume() const { return future.Get(); }
};

template <class T>
FutureAwaiter<T> operator co_await(Future<T> future) {
    return FutureAwaiter<T>{std::move(future)};
}

}  // namespace engine
