// Layer names and the symmetric layer collision matrix.
#include "engine/physics/PhysicsLayers.h"

namespace engine {

namespace {
// Keeps a name and a row of collision bits for each layer, with every access by number behind a
// range check. A layer out of range is ignored on writes and reads back as an empty name, no
// collision or a zero mask. Both directions of a pair are written together, so a single row is
// enough to answer whom a layer meets.
bool IsValid(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kLayerCount;
}
const std::string kEmpty;
}  // namespace

PhysicsLayers::PhysicsLayers() {
    matrix.fill(0xFFFFFFFFu);
    names[0] = "Default";
}

void PhysicsLayers::SetLayerName(int layer, std::string_view name) {
    if (IsValid(layer)) names[layer] = std::string(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    return IsValid(layer) ? names[layer] : kEmpty;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> layerNames) const {
    uint32_t mask = 0;
    for (auto n : layerNames) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void PhysicsLayers::SetLayersCollide(int a, int b, bool isColliding) {
    if (!IsValid(a) || !IsValid(b)) return;
    if (isColliding) {
        matrix[a] |= 1u << b;
        matrix[b] |= 1u << a;
    } else {
        // Parting layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
        matrix[a] &= ~(1u << b);
        matrix[b] &= ~(1u << a);
    }
}

bool PhysicsLayers::DoLayersCollide(int a, int b) const {
    return IsValid(a) && IsValid(b) && (matrix[a] & (1u << b)) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return IsValid(layer) ? matrix[layer] : 0u;
}

}  // namespace engine
