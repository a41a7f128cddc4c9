// Ellipse fill and ring border meshes.
#include "View/EllipseMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "View/IndicatorGeometry.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
}  // namespace

// The first enable builds the meshes and hides the object again; later ones return at once, so the
// marker then stays visible.
void EllipseMesh::OnEnable() {
    if (isInitialized) return;
    Initialize();
    gameObject()->SetActive(false);
}

void EllipseMesh::Initialize() {
    SetUpFillRenderer();
    // Must be set before GenerateMesh, which does nothing while the flag is false.
    isInitialized = true;
    CreateBorder();
    GenerateMesh();
}

// Rebuilds the border and both meshes from the current fields; call it after changing radii or
// border settings.
void EllipseMesh::UpdateView() {
    CreateBorder();
    GenerateMesh();
}

void EllipseMesh::GenerateMesh() {
    if (!isInitialized) return;
    if (engine::Mesh* fill = BeginFill()) {
        GenerateEllipseMesh(*fill);
        EndMesh(*fill);
    }
    GenerateBorderMesh();
}

// The angle is the ellipse's parameter, counted from the x axis, and not the true direction when
// the radii differ: radii 2 and 1 at 45 degrees give about (1.41, 0.71).
engine::Vector3 EllipseMesh::Point(float degrees, float rx, float ry) const {
    float r = degrees * kDegToRad;
    return {rx * std::cos(r), ry * std::sin(r), 0.0f};
}

engine::Vector2 EllipseMesh::Uv(engine::Vector3 p) const {
    // Maps -radius to radius onto 0 to 1: x = 1 with radiusX 2 gives 0.75. A zero radius uses the
    // middle instead of dividing by it.
    return {radiusX == 0.0f ? 0.5f : p.x / (2.0f * radiusX) + 0.5f,
            radiusY == 0.0f ? 0.5f : p.y / (2.0f * radiusY) + 0.5f};
}

void EllipseMesh::GenerateEllipseMesh(engine::Mesh& mesh) const {
    if (resolution <= 0) return;
    mesh.vertices.push_back({0.0f, 0.0f, 0.0f});
    mesh.uv.push_back({0.5f, 0.5f});
    // One rim point more than resolution: the last repeats the first and closes the fan.
    for (int i = 0; i <= resolution; ++i) {
        engine::Vector3 p =
            Point(360.0f / static_cast<float>(resolution) * static_cast<float>(i), radiusX, radiusY);
        mesh.vertices.push_back(p);
        mesh.uv.push_back(Uv(p));
    }
    // Vertex 0 is the centre and the rim starts at 1, so a resolution of 50 ends with triangle 0,
    // 50, 51.
    for (int k = 1; k <= resolution; ++k) mesh.triangles.insert(mesh.triangles.end(), {0, k, k + 1});
}

void EllipseMesh::GenerateBorderMesh() {
    engine::Mesh* mesh = BeginBorder();
    if (!mesh) return;
    if (resolution > 0 && borderResolutionMultiplier > 0) {
        if (useDashedLine)
            GenerateDashedEllipseBorder(*mesh);
        else
            DrawEllipseBorder(*mesh, 0.0f, 360.0f, resolution * borderResolutionMultiplier);
    }
    EndMesh(*mesh);
}

void EllipseMesh::DrawEllipseBorder(engine::Mesh& mesh, float fromDegrees, float toDegrees,
                                    int pieces) const {
    if (pieces <= 0) return;
    // The inner radii stop at 0.01, so a border wider than the ellipse does not turn the ring
    // inside out.
    float innerX = std::max(radiusX - borderWidth, 0.01f);
    float innerY = std::max(radiusY - borderWidth, 0.01f);
    std::vector<engine::Vector3> outer, inner;
    outer.reserve(static_cast<size_t>(pieces) + 1);
    inner.reserve(static_cast<size_t>(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) {
        float theta =
            fromDegrees + (toDegrees - fromDegrees) / static_cast<float>(pieces) * static_cast<float>(i);
        outer.push_back(Point(theta, radiusX, radiusY));
        inner.push_back(Point(theta, innerX, innerY));
    }
    IndicatorGeometry::AppendQuadRow(mesh, outer, inner, [this](engine::Vector3 p) { return Uv(p); });
}

void EllipseMesh::GenerateDashedEllipseBorder(engine::Mesh& mesh) const {
    float period = dashLength + gapLength;
    if (period <= 0.0f) return;
    // Ramanujan's approximation of the perimeter.
    float a = radiusX, b = radiusY;
    float perimeter = kPi * (3.0f * (a + b) - std::sqrt((3.0f * a + b) * (a + 3.0f * b)));
    // Only whole periods count: radii of 1 and a period of 0.5 give 12 from 12.57. The remainder
    // is spread over the steps, so the pattern closes without a cut dash.
    int count = static_cast<int>(std::floor(perimeter / period));
    if (count <= 0) return;
    float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float start = step * static_cast<float>(i);
        // The dash takes its share of the step: 0.3 dash and 0.2 gap turn a 30 degree step into 18
        // degrees of dash.
        float end = start + step * dashLength / period;
        // Keeps the density of the solid ring: 18 degrees at resolution 50 and multiplier 2 make 5
        // pieces. A very short dash still gets one.
        int k = IndicatorGeometry::RoundHalfEven((end - start) * static_cast<float>(resolution) *
                                                 static_cast<float>(borderResolutionMultiplier) / 360.0f);
        DrawEllipseBorder(mesh, start, end, std::max(k, 1));
    }
}
