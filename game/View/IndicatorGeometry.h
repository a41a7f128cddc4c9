// Shared pieces of the indicator meshes: loose quads between two point rows, four-point strips,
// the half-to-even rounding of the dash tessellation, and the safe normalising they rely on.
#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

class IndicatorGeometry {
  public:
    // Vectors of length 1e-5 or less become zero, so a degenerate piece adds no NaN.
    static engine::Vector3 SafeNormalized(engine::Vector3 v);
    // Nearest whole number, a half going to the even neighbour.
    static int RoundHalfEven(float value);
    // For each i below outer.size() - 1 four new vertices (outer i, outer i+1, inner i, inner i+1) and
    // the triangles (a, c, b), (b, c, e); uvOf gives each vertex its texture coordinate.
    template <class UvOf>
    static void AppendQuadRow(engine::Mesh& mesh, const std::vector<engine::Vector3>& outer,
                              const std::vector<engine::Vector3>& inner, UvOf uvOf) {
        for (size_t i = 0; i + 1 < outer.size() && i + 1 < inner.size(); ++i) {
            int base = static_cast<int>(mesh.vertices.size());
            for (const engine::Vector3& p : {outer[i], outer[i + 1], inner[i], inner[i + 1]}) {
                mesh.vertices.push_back(p);
                mesh.uv.push_back(uvOf(p));
            }
            mesh.triangles.insert(mesh.triangles.end(),
                                  {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    }
    // Four new vertices in the given order and the triangles (0, 1, 2), (0, 2, 3).
    static void AppendFan4(engine::Mesh& mesh, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                           engine::Vector3 p3, engine::Vector2 uv0, engine::Vector2 uv1, engine::Vector2 uv2,
                           engine::Vector2 uv3);
};
