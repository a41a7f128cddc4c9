// Trigger detection: a spatial hash rebuilt each step (counting sort into buckets), candidate pairs
// deduplicated with per-body stamps, exact tests, and a sorted merge against the last contacts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Overlap.h"

namespace engine {

namespace {
// A shape spanning more cells than this is tested against everything instead of filling buckets.
constexpr int kMaxCellsPerBody = 256;
}  // namespace

PhysicsWorld::PhysicsWorld(float cell) : cellSize(cell > 0.0f ? cell : 2.0f), inverseCellSize(1.0f / cellSize) {}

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
    DropContactsOf(id, &partners, false);
    // Exits queued by an earlier disable would name an id that may be reused.
    for (const ContactEvent& e : pendingExits) {
        if (e.a == id) partners.push_back(e.b);
        if (e.b == id) partners.push_back(e.a);
    }
    std::erase_if(pendingExits, [id](const ContactEvent& e) { return e.a == id || e.b == id; });
    bodies[id].isUsed = false;
    freeIds.push_back(id);
    --liveCount;
    return partners;
}

bool PhysicsWorld::IsValid(int id) const { return id >= 0 && id < int(bodies.size()) && bodies[id].isUsed; }

uint64_t PhysicsWorld::Serial(int id) const { return IsValid(id) ? bodies[id].serial : 0; }

void PhysicsWorld::SetShape(int id, const WorldShape& shape) {
    if (!IsValid(id)) return;
    bodies[id].shape = shape;
    bodies[id].bounds = shape.GetBounds();
}

const WorldShape& PhysicsWorld::GetShape(int id) const {
    static const WorldShape kNone;
    return IsValid(id) ? bodies[id].shape : kNone;
}

void PhysicsWorld::SetFilter(int id, int layer, bool isTrigger) {
    if (!IsValid(id)) return;
    bodies[id].layer = layer;
    bodies[id].isTrigger = isTrigger;
}

void PhysicsWorld::SetEnabled(int id, bool isEnabled) {
    if (!IsValid(id) || bodies[id].isEnabled == isEnabled) return;
    bodies[id].isEnabled = isEnabled;
    if (!isEnabled) DropContactsOf(id, nullptr, true);
}

bool PhysicsWorld::IsEnabled(int id) const { return IsValid(id) && bodies[id].isEnabled; }

void PhysicsWorld::DropContactsOf(int id, std::vector<int>* partners, bool isQueueingExits) {
    std::erase_if(contacts, [&](uint64_t key) {
        int a = int(key >> 32);
        int b = int(key & 0xFFFFFFFFu);
        if (a != id && b != id) return false;
        if (partners) partners->push_back(a == id ? b : a);
        if (isQueueingExits) pendingExits.push_back({false, a, b});
        return true;
    });
}

uint32_t PhysicsWorld::Hash(int cx, int cy) const {
    return (uint32_t(cx) * 73856093u ^ uint32_t(cy) * 19349663u) & bucketMask;
}

template <class Fn>
void PhysicsWorld::ForEachCell(const Bounds2D& b, Fn&& fn) const {
    int x0 = int(std::floor(b.min.x * inverseCellSize));
    int x1 = int(std::floor(b.max.x * inverseCellSize));
    int y0 = int(std::floor(b.min.y * inverseCellSize));
    int y1 = int(std::floor(b.max.y * inverseCellSize));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) fn(Hash(x, y));
    }
}

void PhysicsWorld::BuildGrid() {
    active.clear();
    oversized.clear();
    for (int i = 0; i < int(bodies.size()); ++i) {
        const Body& b = bodies[i];
        if (!b.isUsed || !b.isEnabled) continue;
        float cx = (b.bounds.max.x - b.bounds.min.x) * inverseCellSize + 1.0f;
        float cy = (b.bounds.max.y - b.bounds.min.y) * inverseCellSize + 1.0f;
        if (!(cx * cy <= float(kMaxCellsPerBody))) {
            oversized.push_back(i);
        } else {
            active.push_back(i);
        }
    }
    uint32_t buckets = 64;
    while (buckets < active.size() * 2) buckets <<= 1;
    bucketMask = buckets - 1;
    bucketStart.assign(buckets + 1, 0);
    for (int i : active) {
        ForEachCell(bodies[i].bounds, [&](uint32_t h) { ++bucketStart[h + 1]; });
    }
    for (uint32_t h = 0; h < buckets; ++h) bucketStart[h + 1] += bucketStart[h];
    bucketItems.resize(bucketStart[buckets]);
    cursor.assign(bucketStart.begin(), bucketStart.end() - 1);
    for (int i : active) {
        ForEachCell(bodies[i].bounds, [&](uint32_t h) { bucketItems[cursor[h]++] = i; });
    }
}

const std::vector<ContactEvent>& PhysicsWorld::Step(const PhysicsLayers& layers) {
    BuildGrid();
    newContacts.clear();
    std::vector<int>& seen = stamp;
    seen.assign(bodies.size(), -1);
    auto consider = [&](int i, int j) {
        const Body& a = bodies[i];
        const Body& b = bodies[j];
        if (!a.isTrigger && !b.isTrigger) return;
        if (!a.bounds.Overlaps(b.bounds)) return;
        if (!layers.DoLayersCollide(a.layer, b.layer)) return;
        if (Overlap::Test(a.shape, b.shape)) newContacts.push_back(PairKey(i, j));
    };
    for (int i : active) {
        ForEachCell(bodies[i].bounds, [&](uint32_t h) {
            for (int k = bucketStart[h]; k < bucketStart[h + 1]; ++k) {
                int j = bucketItems[k];
                if (j <= i || seen[j] == i) continue;
                seen[j] = i;
                consider(i, j);
            }
        });
    }
    for (int o : oversized) {
        for (int j : active) consider(o, j);
        for (int j : oversized) {
            if (j > o) consider(o, j);
        }
    }
    std::sort(newContacts.begin(), newContacts.end());

    events.clear();
    events.insert(events.end(), pendingExits.begin(), pendingExits.end());
    pendingExits.clear();
    enters.clear();
    size_t p = 0, q = 0;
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
    return events;
}

bool PhysicsWorld::IsTouching(int a, int b) const {
    return std::binary_search(contacts.begin(), contacts.end(), PairKey(a, b));
}

void PhysicsWorld::CancelPendingExit(int a, int b) {
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    std::erase_if(pendingExits, [&](const ContactEvent& e) { return e.a == lo && e.b == hi; });
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<int>& out) const {
    out.clear();
    WorldShape probe = WorldShape::Circle(center, radius);
    Bounds2D pb = probe.GetBounds();
    for (int i = 0; i < int(bodies.size()); ++i) {
        const Body& b = bodies[i];
        if (!b.isUsed || !b.isEnabled) continue;
        if (b.layer < 0 || b.layer >= 32 || (layerMask & (1u << b.layer)) == 0) continue;
        if (!b.bounds.Overlaps(pb) || !Overlap::Test(probe, b.shape)) continue;
        out.push_back(i);
    }
    std::sort(out.begin(), out.end(), [this](int a, int b) { return bodies[a].serial < bodies[b].serial; });
}

}  // namespace engine
