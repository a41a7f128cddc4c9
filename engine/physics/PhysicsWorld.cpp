// Trigger detection: sweep and prune along x over an order kept from step to step, exact tests only
// for pairs with a changed body, and a sorted merge against the last contacts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Overlap.h"

namespace engine {

// Bodies live in slots recycled through a free list, and the setters flag a slot as changed only
// when a value really differs. Step sorts the enabled bodies, tests nearby pairs with a changed
// member, carries over the contacts of unchanged pairs and compares the result with the previous
// contacts to find exits and enters. A contact is one 64-bit key with the lower id in its high
// half, so contact lists sort and compare as integers. Between steps, disabling a body moves its
// contacts to the pending exits, while removing it hands the partners to the caller.
int PhysicsWorld::AddBody(const WorldShape& shape, int layer, bool isTrigger) {
    int id;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        id = int(bodies.size());
        bodies.emplace_back();
    }
    Body& b = bodies[id];
    // A recycled slot still holds the old body's state. The reset leaves the new one enabled and
    // flagged as changed, so the next Step tests it.
    b = Body{};
    b.shape = shape;
    b.bounds = shape.GetBounds();
    b.serial = nextSerial++;
    b.layer = layer;
    b.isTrigger = isTrigger;
    b.isUsed = true;
    ++liveCount;
    return id;
}

std::vector<int> PhysicsWorld::RemoveBody(int id) {
    std::vector<int> partners;
    if (!IsValid(id)) return partners;
    // No exits are queued here: the returned partners are the caller's only word that these
    // contacts ended.
    DropContactsOf(id, &partners, false);
    // Exits queued by an earlier disable would name an id that may be reused.
    for (const ContactEvent& e : pendingExits) {
        if (e.a == id) partners.push_back(e.b);
        if (e.b == id) partners.push_back(e.a);
    }
    std::erase_if(pendingExits, [id](const ContactEvent& e) { return e.a == id || e.b == id; });
    bodies[id].isUsed = false;
    // The sweep order may still list this id. The next SortActive drops it, or keeps the entry if
    // the slot has been taken again by then.
    freeIds.push_back(id);
    --liveCount;
    return partners;
}

bool PhysicsWorld::IsValid(int id) const {
    return id >= 0 && id < int(bodies.size()) && bodies[id].isUsed;
}

uint64_t PhysicsWorld::Serial(int id) const {
    return IsValid(id) ? bodies[id].serial : 0;
}

void PhysicsWorld::SetShape(int id, const WorldShape& shape) {
    if (!IsValid(id)) return;
    Body& b = bodies[id];
    const WorldShape& o = b.shape;
    // Setting an identical shape again must not flag the body, or resting bodies would be retested
    // in every step.
    if (o.kind == shape.kind && o.center == shape.center && o.radius == shape.radius &&
        o.halfSize == shape.halfSize && o.axis == shape.axis && o.halfSegment == shape.halfSegment) {
        return;
    }
    b.shape = shape;
    b.bounds = shape.GetBounds();
    b.isChanged = true;
}

const WorldShape& PhysicsWorld::GetShape(int id) const {
    static const WorldShape kNone;
    return IsValid(id) ? bodies[id].shape : kNone;
}

void PhysicsWorld::SetFilter(int id, int layer, bool isTrigger) {
    if (!IsValid(id)) return;
    Body& b = bodies[id];
    if (b.layer == layer && b.isTrigger == isTrigger) return;
    b.layer = layer;
    b.isTrigger = isTrigger;
    b.isChanged = true;
}

void PhysicsWorld::SetEnabled(int id, bool isEnabled) {
    // Leaving early on an unchanged state also keeps a second disable from doing anything.
    if (!IsValid(id) || bodies[id].isEnabled == isEnabled) return;
    bodies[id].isEnabled = isEnabled;
    bodies[id].isChanged = true;
    if (!isEnabled) DropContactsOf(id, nullptr, true);
}

bool PhysicsWorld::IsEnabled(int id) const {
    return IsValid(id) && bodies[id].isEnabled;
}

void PhysicsWorld::DropContactsOf(int id, std::vector<int>* partners, bool isQueueingExits) {
    // Erasing keeps the remaining keys in order, which IsTouching and the merge in Step rely on.
    std::erase_if(contacts, [&](uint64_t key) {
        int a = int(key >> 32);
        int b = int(key & 0xFFFFFFFFu);
        if (a != id && b != id) return false;
        if (partners) partners->push_back(a == id ? b : a);
        if (isQueueingExits) pendingExits.push_back({false, a, b});
        return true;
    });
}

void PhysicsWorld::SortActive() {
    // The order of the last step, less the bodies that left, plus the new ones: nearly sorted, so the
    // insertion sort below is close to one pass.
    std::erase_if(order, [this](int id) {
        bool keep = id < int(bodies.size()) && bodies[id].isUsed && bodies[id].isEnabled;
        // Clearing the mark lets the loop below add the body again once it is enabled. The size
        // check covers slots created since the last resize.
        if (!keep && id < int(inOrder.size())) inOrder[id] = 0;
        return !keep;
    });
    inOrder.resize(bodies.size(), 0);
    for (int i = 0; i < int(bodies.size()); ++i) {
        if (bodies[i].isUsed && bodies[i].isEnabled && !inOrder[i]) {
            inOrder[i] = 1;
            order.push_back(i);
        }
    }
    for (size_t i = 1; i < order.size(); ++i) {
        int id = order[i];
        float key = bodies[id].bounds.min.x;
        size_t j = i;
        // Equal left edges fall back to the lower id, so the order does not depend on how the
        // bodies were arranged before.
        while (j > 0 && (bodies[order[j - 1]].bounds.min.x > key ||
                         (bodies[order[j - 1]].bounds.min.x == key && order[j - 1] > id))) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = id;
    }
    size_t n = order.size();
    sweep.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Body& b = bodies[order[i]];
        // The sweep reads these compact copies instead of whole bodies. They include the changed
        // flag, so flags must be final before this point.
        sweep[i] = {b.bounds.min.x, b.bounds.max.x, b.bounds.min.y, b.bounds.max.y, order[i], b.isChanged};
    }
}

const std::vector<ContactEvent>& PhysicsWorld::Step(const PhysicsLayers& layers) {
    std::array<uint32_t, PhysicsLayers::kLayerCount> matrix;
    for (int l = 0; l < PhysicsLayers::kLayerCount; ++l) matrix[l] = layers.CollisionMask(l);
    // Unchanged pairs keep their old answer, which a new layer matrix could make wrong, so a
    // difference forces every body through the tests. This has to come before SortActive copies
    // the flags.
    if (matrix != lastMatrix) {
        for (Body& b : bodies) b.isChanged = true;
        lastMatrix = matrix;
    }
    SortActive();
    newContacts.clear();
    auto consider = [&](int i, int j) {
        const Body& a = bodies[i];
        const Body& b = bodies[j];
        if (!a.isTrigger && !b.isTrigger) return;
        if (!layers.DoLayersCollide(a.layer, b.layer)) return;
        if (Overlap::Test(a.shape, b.shape)) newContacts.push_back(PairKey(i, j));
    };
    // Sweep along x: each body meets the ones that start before it ends. Pairs of two unchanged
    // bodies are skipped here and keep their answer below.
    // The inner test is written without branches: which pairs pass is close to random, and
    // mispredicted branches cost more than the test.
    const size_t n = sweep.size();
    // One body can have at most n - 1 candidates, and the write below also happens for rejected
    // entries, so n places are enough.
    candidates.resize(n);
    for (size_t p = 0; p < n; ++p) {
        const SweepEntry a = sweep[p];
        size_t m = 0;
        // Entries are sorted by left edge, so the first one beyond a's right edge ends the search.
        // If a spans 0 to 2 and the next ones start at 1, 2 and 3, the first two are looked at and
        // the third stops the loop.
        for (size_t q = p + 1; q < n && sweep[q].minX <= a.maxX; ++q) {
            const SweepEntry& b = sweep[q];
            bool take = (a.isChanged | b.isChanged) & (b.minY <= a.maxY) & (a.minY <= b.maxY);
            // The id is always written, but m advances only for a pair that passed, so the next
            // entry overwrites a rejected one.
            candidates[m] = b.id;
            m += take;
        }
        for (size_t k = 0; k < m; ++k) consider(a.id, candidates[k]);
    }
    for (uint64_t key : contacts) {
        // The sweep took only pairs with a changed member, so no key is added twice. Contacts of
        // disabled or removed bodies were already dropped.
        if (!bodies[key >> 32].isChanged && !bodies[key & 0xFFFFFFFFu].isChanged) newContacts.push_back(key);
    }
    SortPairs(newContacts);
    // The flags are cleared only now because the loop above reads them. Disabled bodies are not in
    // the order and stay flagged until they take part again.
    for (int id : order) bodies[id].isChanged = false;

    events.clear();
    events.insert(events.end(), pendingExits.begin(), pendingExits.end());
    pendingExits.clear();
    enters.clear();
    size_t p = 0, q = 0;
    // A key found only in the old list is an exit, only in the new list an enter, and in both a
    // lasting contact without an event. Old (1,2), (1,4) against new (1,4), (3,5) gives exit (1,2)
    // and enter (3,5). A body disabled and enabled again while overlapping can get both events,
    // since its contact had left the old list.
    while (p < contacts.size() || q < newContacts.size()) {
        if (q == newContacts.size() || (p < contacts.size() && contacts[p] < newContacts[q])) {
            events.push_back({false, int(contacts[p] >> 32), int(contacts[p] & 0xFFFFFFFFu)});
            ++p;
        } else if (p == contacts.size() || newContacts[q] < contacts[p]) {
            enters.push_back({true, int(newContacts[q] >> 32), int(newContacts[q] & 0xFFFFFFFFu)});
            ++q;
        } else {
            ++p;
            ++q;
        }
    }
    events.insert(events.end(), enters.begin(), enters.end());
    contacts.swap(newContacts);
    // The reference is to a member that the next Step clears and refills.
    return events;
}

void PhysicsWorld::SortPairs(std::vector<uint64_t>& pairs) {
    // Counting sort by the lower id, then the few entries of each id by the higher one.
    std::vector<int>& counts = cursor;
    counts.assign(bodies.size() + 1, 0);
    // Counting one place higher makes counts[i] the start of id i after the running sum. For keys
    // (0,3), (2,5), (2,4) the counts begin 0, 1, 1, 3, so id 2 owns places 1 and 2.
    for (uint64_t key : pairs) ++counts[(key >> 32) + 1];
    for (size_t i = 0; i < bodies.size(); ++i) counts[i + 1] += counts[i];
    sortScratch.resize(pairs.size());
    // A second copy moves forward as keys are placed, because the original starts are needed again
    // to sort each group.
    fill.assign(counts.begin(), counts.end() - 1);
    for (uint64_t key : pairs) sortScratch[fill[key >> 32]++] = key;
    for (size_t i = 0; i < bodies.size(); ++i) {
        auto first = sortScratch.begin() + counts[i];
        auto last = sortScratch.begin() + counts[i + 1];
        if (last - first > 1) std::sort(first, last);
    }
    pairs.swap(sortScratch);
}

bool PhysicsWorld::IsTouching(int a, int b) const {
    // Reflects the last step, less the contacts dropped since by disabling or removal.
    return std::binary_search(contacts.begin(), contacts.end(), PairKey(a, b));
}

void PhysicsWorld::CancelPendingExit(int a, int b) {
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    std::erase_if(pendingExits, [&](const ContactEvent& e) { return e.a == lo && e.b == hi; });
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, uint32_t layerMask,
                                 std::vector<int>& out) const {
    out.clear();
    WorldShape probe = WorldShape::Circle(center, radius);
    Bounds2D pb = probe.GetBounds();
    for (int i = 0; i < int(bodies.size()); ++i) {
        const Body& b = bodies[i];
        if (!b.isUsed || !b.isEnabled) continue;
        // The range check must come first, as shifting a 32-bit value by a negative count or by 32
        // and more is undefined.
        if (b.layer < 0 || b.layer >= 32 || (layerMask & (1u << b.layer)) == 0) continue;
        if (!b.bounds.Overlaps(pb) || !Overlap::Test(probe, b.shape)) continue;
        out.push_back(i);
    }
    // Ids do not tell age: a body that reuses id 0 is younger than the one at id 1, but its serial
    // is higher.
    std::sort(out.begin(), out.end(), [this](int a, int b) { return bodies[a].serial < bodies[b].serial; });
}

}  // namespace engine
