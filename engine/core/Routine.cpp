// Routine promise and the waits; the resuming itself is the scheduler's.
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Free lists by size class (16-byte steps); blocks are carved from 64 KiB chunks that live as long
// as the thread. Larger frames go to the general heap.
constexpr size_t kFrameStep = 16;
constexpr size_t kFrameClasses = 64;
constexpr size_t kChunkBytes = 64 * 1024;

struct FramePool {
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free[kFrameClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    size_t left = 0;

    void* Take(size_t cls) {
        if (FreeBlock* b = free[cls]) {
            free[cls] = b->next;
            return b;
        }
        const size_t bytes = (cls + 1) * kFrameStep;
        if (left < bytes) {
            chunks.push_back(std::make_unique<std::byte[]>(kChunkBytes));
            cursor = chunks.back().get();
            left = kChunkBytes;
        }
        void* p = cursor;
        cursor += bytes;
        left -= bytes;
        return p;
    }
    void Give(void* p, size_t cls) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free[cls];
        free[cls] = b;
    }
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    const size_t cls = (size + kFrameStep - 1) / kFrameStep - 1;
    if (cls >= kFrameClasses) return ::operator new(size);
    return Pool().Take(cls);
}

void Routine::promise_type::operator delete(void* pointer, size_t size) noexcept {
    const size_t cls = (size + kFrameStep - 1) / kFrameStep - 1;
    if (cls >= kFrameClasses) {
        ::operator delete(pointer);
        return;
    }
    Pool().Give(pointer, cls);
}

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
    RoutineSlotTable* table = detail::runningRoutineTable;
    Component* owner =
        task && table && task->slot < table->slots.size() ? table->slots[task->slot].owner : nullptr;
    std::string where = owner ? owner->DebugName() : std::string("a routine");
    ReportException("routine", where, std::current_exception());
}

namespace detail {
thread_local RoutineSlotTable* runningRoutineTable = nullptr;

void WaitOnCondition(std::coroutine_handle<> leaf, RoutineTask* task, std::function<bool()>* condition,
                     int64_t frame) noexcept {
    if (!task) return;
    task->leaf = leaf;
    task->condition = condition;
    task->frame = frame;
    task->kind = WaitKind::Condition;
}
}  // namespace detail

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    RoutineTask* task = parent.promise().task;
    childPromise.task = task;
    childPromise.continuation = parent;
    if (!task || task->isDone) return std::noop_coroutine();
    task->leaf = child;
    return child;
}

RoutineWaitAwaiter WaitSeconds(float seconds) {
    return RoutineWaitAwaiter{Time::timeAsDouble() + seconds, Time::frameCount(), WaitKind::ScaledSeconds};
}

RoutineWaitAwaiter WaitRealSeconds(float seconds) {
    return RoutineWaitAwaiter{Time::unscaledTimeAsDouble() + seconds, Time::frameCount(),
                              WaitKind::RealSeconds};
}

ConditionAwaiter WaitUntil(std::function<bool()> condition) {
    return ConditionAwaiter{std::move(condition), Time::frameCount()};
}

RoutineWaitAwaiter WaitFixedStep() {
    return RoutineWaitAwaiter{0.0, Time::frameCount(), WaitKind::FixedStep};
}

RoutineWaitAwaiter WaitEndOfFrame() {
    return RoutineWaitAwaiter{0.0, Time::frameCount(), WaitKind::EndOfFrame};
}

}  // namespace engine
