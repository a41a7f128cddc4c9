// A triangle mesh in its object's local plane: vertices, triangles (three indices each), texture
// coordinates and optional vertex colours.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"

namespace engine {

class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    // Empty: every vertex white.
    std::vector<Color> colors;

    void Clear();
    // Flat meshes all face the viewer; kept so builders can call it as they would elsewhere.
    void RecalculateNormals() {}
    void RecalculateBounds();
    Vector2 BoundsMin() const { return boundsMin; }
    Vector2 BoundsMax() const { return boundsMax; }
    // Triangles whose indices are all in range.
    int ValidTriangleCount() const;

  private:
    Vector2 boundsMin;
    Vector2 boundsMax;
};

}  // namespace engine
