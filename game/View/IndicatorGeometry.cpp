// Indicator mesh pieces.
#include "View/IndicatorGeometry.h"

#include <cmath>

// Stateless helpers for building indicator meshes: vector and rounding maths, and a piece that is
// appended behind whatever the mesh already holds. Clearing the mesh and recomputing its normals
// and bounds is left to the caller.
engine::Vector3 IndicatorGeometry::SafeNormalized(engine::Vector3 v) {
    float length = v.Magnitude();
    if (length <= 1e-5f) return {};
    return v / length;
}

int IndicatorGeometry::RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode is to nearest, ties even
}

void IndicatorGeometry::AppendFan4(engine::Mesh& mesh, engine::Vector3 p0, engine::Vector3 p1,
                                   engine::Vector3 p2, engine::Vector3 p3, engine::Vector2 uv0,
                                   engine::Vector2 uv1, engine::Vector2 uv2, engine::Vector2 uv3) {
    // Read before the insert, because indices count from the vertices already present: with 8
    // there, the triangles are 8, 9, 10 and 8, 10, 11.
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {p0, p1, p2, p3});
    mesh.uv.insert(mesh.uv.end(), {uv0, uv1, uv2, uv3});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
