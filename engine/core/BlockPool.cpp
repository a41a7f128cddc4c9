// Size-class free lists shared by the scene's small objects.
#include "engine/core/BlockPool.h"

#include <mutex>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

}  // namespace

BlockPool::BlockPool(size_t chunkSize) : chunkBytes(chunkSize) {}

BlockPool& BlockPool::Shared() {
    thread_local BlockPool* pool = [] {
        // Every thread's pool stays listed, so its blocks outlive the thread and stay reachable.
        static std::mutex listMutex;
        static auto* pools = new std::vector<BlockPool*>();
        std::lock_guard lock(listMutex);
        return pools->emplace_back(new BlockPool(256 * 1024));
    }();
    return *pool;
}

void* BlockPool::Take(size_t size) {
    const size_t cls = (size + kStep - 1) / kStep - 1;
    if (!kPooled || size == 0 || cls >= kClasses) return ::operator new(size);
    return TakeClass(cls);
}

void BlockPool::Give(void* pointer, size_t size) noexcept {
    const size_t cls = (size + kStep - 1) / kStep - 1;
    if (!kPooled || size == 0 || cls >= kClasses) {
        ::operator delete(pointer);
        return;
    }
    GiveClass(pointer, cls);
}

void* BlockPool::TakeClass(size_t cls) {
    if (FreeBlock* b = free[cls]) {
        free[cls] = b->next;
        return b;
    }
    // Each class carves its own chunk, so blocks of one size are neighbours.
    const size_t bytes = (cls + 1) * kStep;
    if (left[cls] < bytes) {
        // Not zeroed: untouched pages of a fresh chunk cost nothing until a block lands on them.
        chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(chunkBytes));
        cursor[cls] = chunks.back().get();
        left[cls] = chunkBytes;
    }
    void* p = cursor[cls];
    cursor[cls] += bytes;
    left[cls] -= bytes;
    return p;
}

void BlockPool::GiveClass(void* pointer, size_t cls) noexcept {
    auto* b = static_cast<FreeBlock*>(pointer);
    b->next = free[cls];
    free[cls] = b;
}

}  // namespace engine
