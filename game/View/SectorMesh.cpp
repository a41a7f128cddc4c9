// Sector fill and border meshes.
#include "View/SectorMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "View/IndicatorGeometry.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void SectorMesh::OnEnable() {
    // Enabling again keeps the meshes already built; changed fields show only after UpdateView or
    // GenerateMesh.
    if (!isInitialized) Initialize();
}

void SectorMesh::Initialize() {
    SetUpFillRenderer();
    // Must be set before GenerateMesh, which returns at once while it is false.
    isInitialized = true;
    CreateBorder();
    GenerateMesh();
}

void SectorMesh::UpdateView() {
    CreateBorder();
    GenerateMesh();
}

void SectorMesh::GenerateMesh() {
    if (!isInitialized) return;
    // Without a fill mesh the fill is skipped, but the border is still attempted.
    if (engine::Mesh* fill = BeginFill()) {
        GenerateSectorMesh(*fill);
        EndMesh(*fill);
    }
    GenerateBorderMesh();
}

// Angles are in degrees, counterclockwise from local +x: Point(90, 2) is about (0, 2, 0).
engine::Vector3 SectorMesh::Point(float degrees, float distance) const {
    float r = degrees * kDegToRad;
    return {distance * std::cos(r), distance * std::sin(r), 0.0f};
}

// Maps the square around the full circle to 0..1, so fill and border share one texture layout.
// With radius 5, (5, 0) becomes (1, 0.5). A zero radius would divide by zero and takes the centre
// instead.
engine::Vector2 SectorMesh::Uv(engine::Vector3 p) const {
    if (radius == 0.0f) return {0.5f, 0.5f};
    return {p.x / (2.0f * radius) + 0.5f, p.y / (2.0f * radius) + 0.5f};
}

void SectorMesh::GenerateSectorMesh(engine::Mesh& mesh) const {
    // Also keeps the division by resolution below from meeting zero.
    if (resolution <= 0) return;
    mesh.vertices.push_back({0.0f, 0.0f, 0.0f});
    mesh.uv.push_back({0.5f, 0.5f});
    // One more rim point than triangles: 90 degrees at resolution 50 gives 51 points from -45 to
    // 45, 1.8 degrees apart.
    for (int i = 0; i <= resolution; ++i) {
        engine::Vector3 p =
            Point(angle / static_cast<float>(resolution) * static_cast<float>(i) - angle / 2.0f, radius);
        mesh.vertices.push_back(p);
        mesh.uv.push_back(Uv(p));
    }
    // Vertex 0 is the centre and the rim starts at 1, so the last triangle ends on vertex
    // resolution + 1. The indices are absolute and need a mesh that was empty on entry.
    for (int k = 1; k <= resolution; ++k) mesh.triangles.insert(mesh.triangles.end(), {0, k, k + 1});
}

void SectorMesh::GenerateBorderMesh() {
    engine::Mesh* mesh = BeginBorder();
    if (!mesh) return;
    // When this fails the mesh is still ended below, with nothing added to it.
    if (resolution > 0 && borderResolutionMultiplier > 0) {
        if (useDashedLine) {
            GenerateDashedArcBorder(*mesh);
            GenerateDashedRadialLine(*mesh, -angle / 2.0f);
            GenerateDashedRadialLine(*mesh, -angle / 2.0f + angle);
        } else {
            DrawArcBorder(*mesh, -angle / 2.0f, angle / 2.0f, resolution * borderResolutionMultiplier);
            DrawSingleRadialBorder(*mesh, -angle / 2.0f);
            DrawSingleRadialBorder(*mesh, -angle / 2.0f + angle);
        }
    }
    EndMesh(*mesh);
}

// The band lies inside the radius, from radius - borderWidth to radius, so the border does not
// widen the sector. The dashed arc calls this once per dash.
void SectorMesh::DrawArcBorder(engine::Mesh& mesh, float fromDegrees, float toDegrees, int pieces) const {
    if (pieces <= 0) return;
    std::vector<engine::Vector3> outer, inner;
    outer.reserve(static_cast<size_t>(pieces) + 1);
    inner.reserve(static_cast<size_t>(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) {
        float theta =
            fromDegrees + (toDegrees - fromDegrees) / static_cast<float>(pieces) * static_cast<float>(i);
        outer.push_back(Point(theta, radius));
        inner.push_back(Point(theta, radius - borderWidth));
    }
    IndicatorGeometry::AppendQuadRow(mesh, outer, inner, [this](engine::Vector3 p) { return Uv(p); });
}

// A solid edge is simply one dash running from the centre to the rim.
void SectorMesh::DrawSingleRadialBorder(engine::Mesh& mesh, float degrees) const {
    CreateDashedRadialSegment(mesh, degrees, 0.0f, radius);
}

void SectorMesh::CreateDashedRadialSegment(engine::Mesh& mesh, float degrees, float from, float to) const {
    engine::Vector3 d = Point(degrees, 1.0f);
    // The direction turned by 90 degrees. Half the width goes to each side, so the strip is
    // centred on the edge: at 0 degrees and width 0.2 it spans y from -0.1 to 0.1.
    engine::Vector3 n{-d.y, d.x, 0.0f};
    float w = borderWidth / 2.0f;
    engine::Vector3 startOuter = d * from + n * w, endOuter = d * to + n * w;
    engine::Vector3 startInner = d * from - n * w, endInner = d * to - n * w;
    IndicatorGeometry::AppendFan4(mesh, startOuter, endOuter, endInner, startInner, Uv(startOuter),
                                  Uv(endOuter), Uv(endInner), Uv(startInner));
}

void SectorMesh::GenerateDashedArcBorder(engine::Mesh& mesh) const {
    float period = dashLength + gapLength;
    if (period <= 0.0f) return;
    // Whole periods that fit the arc length. Radius 5 and 90 degrees give about 7.85; with dash
    // 0.3 and gap 0.2 that is 15 dashes. An arc shorter than one period gets none.
    int count = static_cast<int>(std::floor(radius * angle * 3.14159265358979f / 180.0f / period));
    if (count <= 0) return;
    // Dividing the angle by the count stretches the periods slightly to fill the arc: 15 dashes
    // give steps of 6 degrees, each with 3.6 degrees of dash.
    float step = angle / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float start = -angle / 2.0f + step * static_cast<float>(i);
        float end = std::min(start + step * dashLength / period, angle / 2.0f);
        // Each dash is tessellated as finely as the solid arc.
        int k = IndicatorGeometry::RoundHalfEven((end - start) * static_cast<float>(resolution) *
                                                 static_cast<float>(borderResolutionMultiplier) / angle);
        // A very short dash can round to 0 pieces, which DrawArcBorder would skip.
        k = std::max(k, 1);
        DrawArcBorder(mesh, start, end, k);
    }
}

void SectorMesh::GenerateDashedRadialLine(engine::Mesh& mesh, float degrees) const {
    float period = dashLength + gapLength;
    if (period <= 0.0f) return;
    // Unlike on the arc, periods are not stretched. Radius 5.2 with period 0.5 gives 10 dashes,
    // and the remainder at the rim stays bare.
    int count = static_cast<int>(std::floor(radius / period));
    for (int i = 0; i < count; ++i) {
        float a = period * static_cast<float>(i);
        if (a >= radius) break;
        CreateDashedRadialSegment(mesh, degrees, a, std::min(radius, a + dashLength));
    }
}
