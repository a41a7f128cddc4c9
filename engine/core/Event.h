// Multicast handler list: handlers are identified by (receiver, operation); a raise walks a snapshot,
// so a handler may add or remove handlers (itself included) while it runs.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Adding the same (receiver, operation) twice calls it twice, like a delegate list.
    void Add(const void* receiver, std::string_view operation, Handler handler) {
        entries.push_back({receiver, std::string(operation), std::make_shared<Handler>(std::move(handler))});
    }
    // Removes the last added entry of that pair; nothing when absent.
    void Remove(const void* receiver, std::string_view operation) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->receiver == receiver && it->operation == operation) {
                entries.erase(std::next(it).base());
                return;
            }
        }
    }
    void RemoveAll(const void* receiver) {
        std::erase_if(entries, [receiver](const Entry& e) { return e.receiver == receiver; });
    }
    void Clear() { entries.clear(); }
    bool Contains(const void* receiver, std::string_view operation) const {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.receiver == receiver && e.operation == operation;
        });
    }
    size_t Count() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }

    // Does nothing when no handler is attached.
    void Raise(Args... args) const {
        if (entries.empty()) return;
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(entries.size());
        for (auto& e : entries) snapshot.push_back(e.handler);
        for (auto& h : snapshot) (*h)(args...);
    }

  private:
    struct Entry {
        const void* receiver = nullptr;
        std::string operation;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries;
};

}  // namespace engine
