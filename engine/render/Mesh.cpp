// Mesh bounds and checks.
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

// Empties a mesh and derives its bounds and its count of drawable triangles from the public lists;
// editing those lists does not update the bounds, so RecalculateBounds must run before they are
// read.
void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    boundsMin = boundsMax = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    // Starts from a real vertex, not zero: x values 2 and 5 give 2..5, not 0..5.
    boundsMin = boundsMax = vertices.front().XY();
    for (const Vector3& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.x), std::min(boundsMin.y, v.y)};
        boundsMax = {std::max(boundsMax.x, v.x), std::max(boundsMax.y, v.y)};
    }
}

int Mesh::ValidTriangleCount() const {
    int count = 0;
    int n = int(vertices.size());
    // An incomplete last triple is ignored: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (triangles[i] >= 0 && triangles[i] < n && triangles[i + 1] >= 0 && triangles[i + 1] < n &&
            triangles[i + 2] >= 0 && triangles[i + 2] < n) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine
