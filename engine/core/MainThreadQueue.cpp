// Posting order is kept by appending under the lock and swapping the whole batch out before running it.
#include "engine/core/MainThreadQueue.h"

#include <string_view>
#include <utility>

#include "engine/core/ExceptionBoundary.h"

namespace engine {

void MainThreadQueue::Post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex);
    pending.push_back(std::move(task));
}

size_t MainThreadQueue::RunPending() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        batch.swap(pending);
    }
    for (Task& task : batch) Guarded("main-thread task", std::string_view("MainThreadQueue"), task);
    return batch.size();
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return pending.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    pending.clear();
}

}  // namespace engine
