// Listener list of a control (a button's click, a slider's change). Invoke walks a snapshot and guards
// each listener, so one that throws or removes listeners leaves the others running.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ExceptionBoundary.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copied control (a clone of a template) starts without listeners: those added by code belong
    // to the original and point at its owners.
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({++lastId, std::make_shared<Listener>(std::move(listener))});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        if (listeners.empty()) return;
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(listeners.size());
        for (auto& e : listeners) snapshot.push_back(e.listener);
        for (auto& l : snapshot) Guarded("ui listener", "", [&] { (*l)(args...); });
    }

  private:
    struct Entry {
        int id = 0;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace engine
