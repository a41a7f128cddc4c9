// Work handed to the main thread from any thread: posted under a lock, run in posting order by
// whoever owns the queue, once a frame on the main thread. Nothing posted runs on the poster's thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // Any thread.
    void Post(Task task);
    // Main thread: runs what was posted before this call, oldest first; a task posted while the
    // batch runs waits for the next call. An exception in a task is logged and the rest still run.
    size_t RunPending();
    size_t PendingCount() const;
    // Drops what is waiting, unrun.
    void Clear();

  private:
    mutable std::mutex mutex;
    std::vector<Task> pending;
};

}  // namespace engine
