// Size-class free lists shared by the scene's small objects.
#include "engine/core/BlockPool.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

}  // namespace

BlockPool::BlockPool(size_t chunkSize, bool locked) : chunkBytes(chunkSize), isLocked(locked) {}

BlockPool& BlockPool::Shared() {
    static BlockPool* pool = new BlockPool(256 * 1024, true);
    return *pool;
}

void* BlockPool::Take(size_t size) {
    const size_t cls = (size + kStep - 1) / kStep - 1;
    if (!kPooled || size == 0 || cls >= kClasses) return ::operator new(size);
    if (!isLocked) return TakeClass(cls);
    std::lock_guard lock(mutex);
    return TakeClass(cls);
}

void BlockPool::Give(void* pointer, size_t size) noexcept {
    const size_t cls = (size + kStep - 1) / kStep - 1;
    if (!kPooled || size == 0 || cls >= kClasses) {
        ::operator delete(pointer);
        return;
    }
    if (!isLocked) return GiveClass(pointer, cls);
    std::lock_guard lock(mutex);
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
        chunks.push_back(std::make_unique<std::byte[]>(chunkBytes));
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
