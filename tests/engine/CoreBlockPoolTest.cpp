// The small-object pool: blocks of a size class are handed out again after being given back, big
// sizes go to the heap, and a block may be given back on another thread than the one that took it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool isPooled = false;
#else
constexpr bool isPooled = true;
#endif

TEST(CoreBlockPoolTest, BlocksAreDistinctAlignedWritableAndReused) {
    engine::BlockPool pool(4096);
    for (size_t size : {size_t{1}, size_t{16}, size_t{17}, size_t{200}, size_t{1024}, size_t{5000}}) {
        std::vector<void*> blocks;
        std::set<void*> distinct;
        // More than one chunk's worth, so a fresh chunk is carved as well.
        for (int i = 0; i < 64; ++i) {
            void* block = pool.Take(size);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, 0xA5, size);
            blocks.push_back(block);
            distinct.insert(block);
        }
        EXPECT_EQ(distinct.size(), blocks.size()) << size;
        void* last = blocks.back();
        for (void* block : blocks) pool.Give(block, size);
        if (isPooled && size <= 1024) {
            EXPECT_EQ(pool.Take(size), last) << size;
        }
    }
}

TEST(CoreBlockPoolTest, BlocksCrossThreadsBothWays) {
    std::vector<void*> fromMain;
    for (int i = 0; i < 1000; ++i) fromMain.push_back(engine::BlockPool::Shared().Take(48));
    std::vector<void*> fromWorker;
    std::thread worker([&] {
        for (void* block : fromMain) engine::BlockPool::Shared().Give(block, 48);
        for (int i = 0; i < 1000; ++i) {
            void* block = engine::BlockPool::Shared().Take(48);
            std::memset(block, 0x5A, 48);
            fromWorker.push_back(block);
        }
    });
    std::vector<void*> meanwhile;
    for (int i = 0; i < 1000; ++i) {
        meanwhile.push_back(engine::BlockPool::Shared().Take(48));
        std::memset(meanwhile.back(), 0x11, 48);
    }
    worker.join();
    for (void* block : meanwhile) engine::BlockPool::Shared().Give(block, 48);
    for (void* block : fromWorker) {
        EXPECT_EQ(static_cast<unsigned char*>(block)[47], 0x5A);
        engine::BlockPool::Shared().Give(block, 48);
    }
}

}  // namespace
