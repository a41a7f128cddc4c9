// Trigger detection: a uniform grid rebuilt each step (counting sort into cells), each candidate pair
// tested in one cell only, exact tests, and a sorted merge against the last contacts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Overlap.h"

namespace engine {

namespace {
// A shape spanning more cells than this is tested against everything instead of filling buckets.
constexpr int kMaxCellsPerBody = 256;
}  // namespace

PhysicsWorld::PhysicsWorld(float cell)
    : cellSize(cell > 0.0f ? cell : 1.5f), inverseCellSize(1.0f / cellSize) {}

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
    if (!IsValid(id) || bodies[id].isEnabled == isEnabled) return;
    bodies[id].isEnabled = isEnabled;
    bodies[id].isChanged = true;
    if (!isEnabled) DropContactsOf(id, nullptr, true);
}

bool PhysicsWorld::IsEnabled(int id) const {
    return IsValid(id) && bodies[id].isEnabled;
}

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

void PhysicsWorld::CellRange(const Bounds2D& b, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::clamp(int((b.min.x - gridOrigin.x) * inverseGridCell), 0, gridWidth - 1);
    y0 = std::clamp(int((b.min.y - gridOrigin.y) * inverseGridCell), 0, gridHeight - 1);
    x1 = std::clamp(int((b.max.x - gridOrigin.x) * inverseGridCell), 0, gridWidth - 1);
    y1 = std::clamp(int((b.max.y - gridOrigin.y) * inverseGridCell), 0, gridHeight - 1);
}

void PhysicsWorld::BuildGrid() {
    active.clear();
    oversized.clear();
    Bounds2D all{{3.4e38f, 3.4e38f}, {-3.4e38f, -3.4e38f}};
    for (int i = 0; i < int(bodies.size()); ++i) {
        const Body& b = bodies[i];
        if (!b.isUsed || !b.isEnabled) continue;
        float cx = (b.bounds.max.x - b.bounds.min.x) * inverseCellSize + 1.0f;
        float cy = (b.bounds.max.y - b.bounds.min.y) * inverseCellSize + 1.0f;
        if (!(cx * cy <= float(kMaxCellsPerBody))) {
            oversized.push_back(i);
            continue;
        }
        active.push_back(i);
        all.min.x = std::min(all.min.x, b.bounds.min.x);
        all.min.y = std::min(all.min.y, b.bounds.min.y);
        all.max.x = std::max(all.max.x, b.bounds.max.x);
        all.max.y = std::max(all.max.y, b.bounds.max.y);
    }
    if (active.empty()) {
        gridWidth = gridHeight = 1;
        bucketStart.assign(2, 0);
        changedEnd.assign(1, 0);
        bucketItems.clear();
        return;
    }
    // Far-apart groups (the raid map, the hub, the training room) make a tall grid; coarser cells keep
    // it small, since the pair walk visits every cell.
    gridCell = cellSize;
    float cellLimit = std::max(1024.0f, 4.0f * float(active.size()));
    while (((all.max.x - all.min.x) / gridCell + 1.0f) * ((all.max.y - all.min.y) / gridCell + 1.0f) >
           cellLimit) {
        gridCell *= 1.5f;
    }
    inverseGridCell = 1.0f / gridCell;
    gridOrigin = all.min;
    gridWidth = int((all.max.x - all.min.x) * inverseGridCell) + 1;
    gridHeight = int((all.max.y - all.min.y) * inverseGridCell) + 1;
    int cells = gridWidth * gridHeight;
    bucketStart.assign(cells + 1, 0);
    int x0, y0, x1, y1;
    for (int i : active) {
        CellRange(bodies[i].bounds, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) ++bucketStart[y * gridWidth + x + 1];
        }
    }
    for (int c = 0; c < cells; ++c) bucketStart[c + 1] += bucketStart[c];
    bucketItems.resize(bucketStart[cells]);
    cursor.assign(bucketStart.begin(), bucketStart.end() - 1);
    // Two passes: changed bodies fill each cell from its start, the others follow.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i : active) {
            if (bodies[i].isChanged != (pass == 0)) continue;
            CellRange(bodies[i].bounds, x0, y0, x1, y1);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x)
                    bucketItems[cursor[y * gridWidth + x]++] = {bodies[i].bounds, i};
            }
        }
        if (pass == 0) changedEnd.assign(cursor.begin(), cursor.end());
    }
}

const std::vector<ContactEvent>& PhysicsWorld::Step(const PhysicsLayers& layers) {
    std::array<uint32_t, PhysicsLayers::kLayerCount> matrix;
    for (int l = 0; l < PhysicsLayers::kLayerCount; ++l) matrix[l] = layers.CollisionMask(l);
    if (matrix != lastMatrix) {
        for (Body& b : bodies) b.isChanged = true;
        lastMatrix = matrix;
    }
    BuildGrid();
    newContacts.clear();
    auto consider = [&](int i, int j) {
        const Body& a = bodies[i];
        const Body& b = bodies[j];
        if (!a.isTrigger && !b.isTrigger) return;
        if (!layers.DoLayersCollide(a.layer, b.layer)) return;
        if (Overlap::Test(a.shape, b.shape)) newContacts.push_back(PairKey(i, j));
    };
    // Each pair is tested in one cell only: the cell holding the lower corner of the overlap of
    // their bounds.
    for (int cy = 0; cy < gridHeight; ++cy) {
        for (int cx = 0; cx < gridWidth; ++cx) {
            int c = cy * gridWidth + cx;
            int begin = bucketStart[c];
            int end = bucketStart[c + 1];
            int changed = changedEnd[c];
            // Only pairs with a changed body; the rest keep their answer below.
            for (int p = begin; p < changed; ++p) {
                const BucketItem& a = bucketItems[p];
                for (int q = p + 1; q < end; ++q) {
                    const BucketItem& b = bucketItems[q];
                    if (!a.bounds.Overlaps(b.bounds)) continue;
                    float lx = std::max(a.bounds.min.x, b.bounds.min.x);
                    float ly = std::max(a.bounds.min.y, b.bounds.min.y);
                    int ox = std::clamp(int((lx - gridOrigin.x) * inverseGridCell), 0, gridWidth - 1);
                    int oy = std::clamp(int((ly - gridOrigin.y) * inverseGridCell), 0, gridHeight - 1);
                    if (ox != cx || oy != cy) continue;
                    consider(a.id, b.id);
                }
            }
        }
    }
    for (int o : oversized) {
        for (int j : active) {
            if (bodies[o].bounds.Overlaps(bodies[j].bounds)) consider(o, j);
        }
        for (int j : oversized) {
            if (j > o && bodies[o].bounds.Overlaps(bodies[j].bounds)) consider(o, j);
        }
    }
    for (uint64_t key : contacts) {
        if (!bodies[key >> 32].isChanged && !bodies[key & 0xFFFFFFFFu].isChanged) newContacts.push_back(key);
    }
    SortPairs(newContacts);
    for (int i : active) bodies[i].isChanged = false;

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

void PhysicsWorld::SortPairs(std::vector<uint64_t>& pairs) {
    // Counting sort by the lower id, then the few entries of each id by the higher one.
    std::vector<int>& counts = cursor;
    counts.assign(bodies.size() + 1, 0);
    for (uint64_t key : pairs) ++counts[(key >> 32) + 1];
    for (size_t i = 0; i < bodies.size(); ++i) counts[i + 1] += counts[i];
    sortScratch.resize(pairs.size());
    std::vector<int> fill(counts.begin(), counts.end() - 1);
    for (uint64_t key : pairs) sortScratch[fill[key >> 32]++] = key;
    for (size_t i = 0; i < bodies.size(); ++i) {
        auto first = sortScratch.begin() + counts[i];
        auto last = sortScratch.begin() + counts[i + 1];
        if (last - first > 1) std::sort(first, last);
    }
    pairs.swap(sortScratch);
}

bool PhysicsWorld::IsTouching(int a, int b) const {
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
        if (b.layer < 0 || b.layer >= 32 || (layerMask & (1u << b.layer)) == 0) continue;
        if (!b.bounds.Overlaps(pb) || !Overlap::Test(probe, b.shape)) continue;
        out.push_back(i);
    }
    std::sort(out.begin(), out.end(), [this](int a, int b) { return bodies[a].serial < bodies[b].serial; });
}

}  // namespace engine
