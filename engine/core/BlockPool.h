// Free lists by size class (16-byte steps) over chunks that live as long as the pool, for the many
// small objects made and freed all the time: components, game objects, their life tokens, routine
// frames. Blocks of one size sit together, so walks over them stream instead of chasing the heap;
// sizes above 1 KiB go to the general heap, and under AddressSanitizer every block does.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class BlockPool {
  public:
    // A locked pool may be used from any thread; an unlocked one belongs to one thread.
    BlockPool(size_t chunkBytes, bool isLocked);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take(size_t size);
    void Give(void* pointer, size_t size) noexcept;

    // The scene's pool: locked, never destroyed (objects held by statics may be freed late).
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
    const bool isLocked;
    std::mutex mutex;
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
