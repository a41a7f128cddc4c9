// A list that keeps insertion order and removes in O(1): each member holds its own index, a
// removal leaves a hole, and holes are squeezed out between walks. Services keep the components
// that are enabled in these, so a pooled object's toggle costs the same in any size of scene.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A member's place in an OrderedSlots; a copied component starts outside every list.
struct SlotIndex {
    int value = -1;
    SlotIndex() = default;
    SlotIndex(const SlotIndex&) {}
    SlotIndex& operator=(const SlotIndex&) { return *this; }
    bool IsIn() const { return value >= 0; }
};

template <class T>
class OrderedSlots {
  public:
    // `slot` is the member's own index field.
    void Add(T* item, SlotIndex& slot) {
        if (slot.value >= 0) return;
        if (walkDepth == 0 && holes > 16 && holes * 2 > items.size()) Compact();
        slot.value = static_cast<int>(items.size());
        items.push_back(item);
        slots.push_back(&slot);
    }
    void Remove(SlotIndex& slot) {
        if (slot.value < 0 || static_cast<size_t>(slot.value) >= items.size()) return;
        items[slot.value] = nullptr;
        slots[slot.value] = nullptr;
        slot.value = -1;
        ++holes;
    }
    // Forgets every member (the members are told through their slots).
    void Clear() {
        for (SlotIndex* s : slots)
            if (s) s->value = -1;
        items.clear();
        slots.clear();
        holes = 0;
    }
    // Walks the members present when it starts; ones removed during the walk are skipped and ones
    // added during it wait for the next walk.
    template <class F>
    void ForEach(F&& f) {
        ++walkDepth;
        const size_t count = items.size();
        for (size_t i = 0; i < count; ++i)
            if (T* item = items[i]) f(*item);
        --walkDepth;
        if (walkDepth == 0 && holes > 16 && holes * 2 > items.size()) Compact();
    }
    std::vector<T*> Snapshot() const {
        std::vector<T*> out;
        out.reserve(items.size() - holes);
        for (T* item : items)
            if (item) out.push_back(item);
        return out;
    }
    size_t Size() const { return items.size() - holes; }

  private:
    void Compact() {
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            items[kept] = items[i];
            slots[kept] = slots[i];
            slots[kept]->value = static_cast<int>(kept);
            ++kept;
        }
        items.resize(kept);
        slots.resize(kept);
        holes = 0;
    }

    std::vector<T*> items;
    std::vector<SlotIndex*> slots;
    size_t holes = 0;
    int walkDepth = 0;
};

}  // namespace engine
