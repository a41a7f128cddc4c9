// Objects found by their type: the scene keeps one for the game's services and the ports the game's
// layers answer for each other; the application keeps one for what outlives a scene.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// Each type looked up gets a small number once, so a lookup is an index, not a hash (game code asks
// for its services many times a frame).
inline size_t NextServiceIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}
template <class T>
size_t ServiceIndex() {
    static const size_t index = NextServiceIndex();
    return index;
}
}  // namespace detail

class ServiceTable {
  public:
    // Puts `service` under T, replacing what was there. A service that is an Object is handed out
    // only while it lives; `owner` gives the life of one that is not (a port a component answers).
    // T is taken without const or volatile: one entry a type, however a caller spells it.
    template <class T>
    void Put(T* service, const Object* owner = nullptr) {
        Entry entry;
        entry.pointer = const_cast<std::remove_cv_t<T>*>(service);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!owner) owner = service;
        }
        if (owner) entry.life = owner->Life();
        Store<std::remove_cv_t<T>>(std::move(entry));
    }

    // Keeps `service` for as long as the table lives, under T.
    template <class T>
    T* Own(std::unique_ptr<T> service) {
        T* raw = service.get();
        Entry entry;
        entry.pointer = raw;
        entry.owned = std::shared_ptr<void>(std::move(service));
        Store<T>(std::move(entry));
        return raw;
    }

    // The living service under T, or nullptr.
    template <class T>
    T* Find() const {
        const size_t index = detail::ServiceIndex<std::remove_cv_t<T>>();
        if (index >= entries.size()) return nullptr;
        const Entry& entry = entries[index];
        if (!entry.pointer || (entry.life && !entry.life->isAlive)) return nullptr;
        return static_cast<T*>(entry.pointer);
    }

    // Takes T out, but only while it is still `service` (a later one put in its place stays).
    template <class T>
    void Remove(const T* service) {
        const size_t index = detail::ServiceIndex<std::remove_cv_t<T>>();
        if (index < entries.size() && entries[index].pointer == service) {
            Entry gone = std::move(entries[index]);
            entries[index] = Entry{};
        }
    }

    // Every Put and Own so far, in order, by the type it was put under (a replacement shows twice).
    const std::vector<std::type_index>& PutOrder() const { return order; }

    // What the table owned ends after the table is empty, so its end may look the table up.
    void Clear() {
        std::vector<Entry> gone;
        gone.swap(entries);
        order.clear();
    }

  private:
    struct Entry {
        void* pointer = nullptr;
        std::shared_ptr<ObjectLife> life;
        std::shared_ptr<void> owned;
    };
    // The entry replaced ends last, once the table already holds the new one.
    template <class T>
    void Store(Entry entry) {
        const size_t index = detail::ServiceIndex<T>();
        if (index >= entries.size()) entries.resize(index + 1);
        std::swap(entries[index], entry);
        order.emplace_back(typeid(T));
    }

    std::vector<Entry> entries;
    std::vector<std::type_index> order;
};

}  // namespace engine
