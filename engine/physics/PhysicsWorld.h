// Overlap detection for trigger contacts: bodies with placed shapes, a sweep-and-prune broad phase,
// and the enter and exit events of each step. Knows nothing of objects or components.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/WorldShape.h"

namespace engine {

struct ContactEvent {
    bool isEnter = true;
    // Body ids, a < b.
    int a = -1;
    int b = -1;
};

class PhysicsWorld {
  public:
    // Ids are small and reused after removal; `Serial` gives the creation order.
    int AddBody(const WorldShape& shape, int layer, bool isTrigger);
    // Ends the body's contacts at once; returns the partners it was touching.
    std::vector<int> RemoveBody(int id);
    bool IsValid(int id) const;
    uint64_t Serial(int id) const;

    void SetShape(int id, const WorldShape& shape);
    const WorldShape& GetShape(int id) const;
    void SetFilter(int id, int layer, bool isTrigger);
    // A disabled body leaves its contacts: their exits come with the next step.
    void SetEnabled(int id, bool isEnabled);
    bool IsEnabled(int id) const;

    // Detects overlaps and returns this step's events: exits of disabled bodies, then other exits,
    // then enters, each in pair order. A pair needs one trigger and layers that meet.
    const std::vector<ContactEvent>& Step(const PhysicsLayers& layers);

    bool IsTouching(int a, int b) const;
    // Drops the queued exit of a pair whose enter was never delivered.
    void CancelPendingExit(int a, int b);
    // Enabled bodies overlapping the circle whose layer is in the mask, in creation order.
    void OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<int>& out) const;
    int BodyCount() const { return liveCount; }

  private:
    struct Body {
        WorldShape shape;
        Bounds2D bounds;
        uint64_t serial = 0;
        int layer = 0;
        bool isTrigger = false;
        bool isEnabled = true;
        bool isUsed = false;
        // Shape, filter or state changed since the last step; pairs of two unchanged bodies keep
        // their last answer without a test.
        bool isChanged = true;
    };

    static uint64_t PairKey(int a, int b) {
        return a < b ? (uint64_t(uint32_t(a)) << 32) | uint32_t(b)
                     : (uint64_t(uint32_t(b)) << 32) | uint32_t(a);
    }
    void DropContactsOf(int id, std::vector<int>* partners, bool isQueueingExits);
    void SortActive();
    void SortPairs(std::vector<uint64_t>& pairs);

    std::vector<Body> bodies;
    std::vector<int> freeIds;
    uint64_t nextSerial = 1;
    int liveCount = 0;

    // Sorted pair keys of the contacts after the last step.
    std::vector<uint64_t> contacts;
    std::vector<uint64_t> newContacts;
    std::vector<ContactEvent> pendingExits;
    std::vector<ContactEvent> events;

    // Broad phase: enabled bodies ordered by the left edge of their bounds, kept between steps.
    struct SweepEntry {
        float minX, maxX, minY, maxY;
        int id;
        bool isChanged;
    };
    std::vector<int> order;
    std::vector<uint8_t> inOrder;
    std::vector<SweepEntry> sweep;
    std::vector<int> candidates;
    std::vector<int> cursor;
    std::vector<int> fill;
    std::array<uint32_t, PhysicsLayers::kLayerCount> lastMatrix{};
    std::vector<ContactEvent> enters;
    std::vector<uint64_t> sortScratch;
};

}  // namespace engine
