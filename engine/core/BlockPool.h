// Free lists by size class (16-byte steps) over chunks that live as long as the pool, for the many
// small objects made and freed all the time: components, game objects, their life tokens, routine
// frames. Blocks of one size sit together, so walks over them stream instead of chasing the heap;
// sizes above 1 KiB go to the general heap, and under AddressSanitizer every block does. A pool
// belongs to one thread and takes no lock; chunks are not zeroed (every block is constructed over).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class BlockPool {
  public:
    explicit BlockPool(size_t chunkBytes);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take(size_t size);
    void Give(void* pointer, size_t size) noexcept;

    // The calling thread's pool for the scene's objects, never destroyed (objects held by statics
    // may be freed late). A block given back on another thread joins that thread's free list: the
    // chunks live for good, so any pool may hand it out again.
    static BlockPool& Shared();

  private:
    static constexpr size_t kStep = 16;
    static constexpr size_t kClasses = 64;
    struct FreeBlock {
        FreeBlock* next;
    };

    void* TakeClass(size_t cls);
    void GiveClass(void* pointer, size_t cls) noexcept;

    const size_t chunkBytes;
    FreeBlock* free[kClasses] = {};
    std::byte* cursor[kClasses] = {};
    size_t left[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

// For allocate_shared: the shared block of a life token comes from the scene's pool too.
template <class T>
struct BlockPoolAllocator {
    using value_type = T;
    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(BlockPool::Shared().Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { BlockPool::Shared().Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockPoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
