// Parabola ribbon, border strips and the arc-length helpers.
#include "View/ParabolaMesh.h"

#include <algorithm>
#include <cmath>

#include "View/IndicatorGeometry.h"

using engine::Vector3;

// Builds a ribbon along a parabolic arc between two points, with a solid or dashed border along
// its long edges. The first enable creates the renderers, builds the initial shape and switches
// the object off; after that, UpdateParabola stores new values and rebuilds. A rebuild samples the
// centre line, offsets each sample to both sides for the fill, and hands the same samples to the
// border. A solid border samples the curve again at its own resolution, while dashes are measured
// by distance along the samples. The sample and edge lists are shared scratch storage, refilled on
// each use.
void ParabolaMesh::OnEnable() {
    if (isInitialized) return;
    InitializeMesh();
    GenerateParabolaShape();
    // Only the first enable gets this far; later ones return at the flag, so the object then stays
    // visible.
    gameObject()->SetActive(false);
}

void ParabolaMesh::InitializeMesh() {
    SetUpFillRenderer();
    isInitialized = true;
    CreateBorder();
}

void ParabolaMesh::UpdateParabola(Vector3 newStartPosition, Vector3 newEndPosition, float newHeight) {
    startPosition = newStartPosition;
    endPosition = newEndPosition;
    height = newHeight;
    GenerateParabolaShape();
}

// t runs from 0 at the start to 1 at the end, and u from -1 to 1, so the lift is zero at both ends
// and full in the middle. With height 4, t = 0.25 gives u = -0.5 and a lift of 3 above the
// straight line.
Vector3 ParabolaMesh::PointAt(float t) const {
    float u = 2.0f * t - 1.0f;
    return startPosition + (endPosition - startPosition) * t + Vector3(0.0f, height * (1.0f - u * u), 0.0f);
}

void ParabolaMesh::SamplePoints(int pieces, std::vector<Vector3>& out) const {
    out.clear();
    // Leaves the list empty, and keeps the division below from being 0 / 0.
    if (pieces <= 0) return;
    for (int i = 0; i <= pieces; ++i)
        out.push_back(PointAt(static_cast<float>(i) / static_cast<float>(pieces)));
}

// The direction across the curve: the tangent turned a quarter counter-clockwise in the XY plane,
// so a curve running along +x gets (0, 1, 0). Inner points take the chord between both neighbours,
// which smooths the corner; the ends have only one neighbour. Coinciding points give zero, and the
// ribbon narrows to its centre line there.
Vector3 ParabolaMesh::SideAt(const std::vector<Vector3>& p, size_t i) {
    if (p.size() < 2) return {};
    Vector3 tangent;
    if (i == 0)
        tangent = p[1] - p[0];
    else if (i + 1 == p.size())
        tangent = p[i] - p[i - 1];
    else
        tangent = p[i + 1] - p[i - 1];
    tangent = IndicatorGeometry::SafeNormalized(tangent);
    // Normalised again because leaving out z shortens the vector when the points differ in depth.
    return IndicatorGeometry::SafeNormalized({-tangent.y, tangent.x, 0.0f});
}

void ParabolaMesh::GenerateParabolaShape() {
    SamplePoints(segments, points);
    if (engine::Mesh* mesh = BeginFill()) {
        float half = thickness / 2.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            Vector3 side = SideAt(points, i);
            mesh->vertices.push_back(points[i] + side * half);
            mesh->vertices.push_back(points[i] - side * half);
        }
        // Point i owns vertices 2i and 2i + 1, one on each side, so the first piece becomes the
        // triangles 0, 3, 1 and 0, 2, 3.
        for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i)
            mesh->triangles.insert(mesh->triangles.end(),
                                   {2 * i, 2 * i + 3, 2 * i + 1, 2 * i, 2 * i + 2, 2 * i + 3});
        EndMesh(*mesh);
    }
    GenerateBorderMesh(points);
}

void ParabolaMesh::EdgePoints::Clear() {
    upperOuter.clear();
    upperInner.clear();
    lowerInner.clear();
    lowerOuter.clear();
}

void ParabolaMesh::EdgePoints::Add(Vector3 p, Vector3 side, float h, float b) {
    upperOuter.push_back(p + side * (h + b));
    upperInner.push_back(p + side * (h - b));
    lowerInner.push_back(p - side * (h - b));
    lowerOuter.push_back(p - side * (h + b));
}

void ParabolaMesh::GenerateBorderMesh(const std::vector<Vector3>& parabolaPoints) {
    engine::Mesh* mesh = BeginBorder();
    if (!mesh) return;
    if (useDashedLine) {
        GenerateDashedBorder(*mesh, parabolaPoints);
    } else if (segments > 0 && borderResolutionMultiplier > 0) {
        // 20 segments with a multiplier of 8 give 161 points, independent of the fill's sampling.
        SamplePoints(segments * borderResolutionMultiplier, borderPoints);
        edges.Clear();
        for (size_t i = 0; i < borderPoints.size(); ++i)
            edges.Add(borderPoints[i], SideAt(borderPoints, i), thickness / 2.0f, borderWidth / 2.0f);
        DrawEdges(*mesh, edges);
    }
    EndMesh(*mesh);
}

void ParabolaMesh::DrawEdges(engine::Mesh& mesh, const EdgePoints& e) const {
    // Add fills the four lists together, so one size stands for all; a single point has no piece
    // to draw.
    if (e.upperOuter.size() < 2) return;
    int pieces = static_cast<int>(e.upperOuter.size()) - 1;
    DrawBorderStrip(mesh, e.upperOuter, e.upperInner, pieces);
    // The inner edge goes first because it is the upper one on this side, which gives both strips
    // the same winding.
    DrawBorderStrip(mesh, e.lowerInner, e.lowerOuter, pieces);
    DrawEndCap(mesh, e.upperOuter.front(), e.upperInner.front(), e.lowerInner.front(), e.lowerOuter.front());
    DrawEndCap(mesh, e.upperOuter.back(), e.upperInner.back(), e.lowerInner.back(), e.lowerOuter.back());
}

// Both lists need segmentCount + 1 points. u grows along the strip, so with four pieces the second
// spans 0.25 to 0.5.
void ParabolaMesh::DrawBorderStrip(engine::Mesh& mesh, const std::vector<Vector3>& upperPoints,
                                   const std::vector<Vector3>& lowerPoints, int segmentCount) {
    for (int i = 0; i < segmentCount; ++i) {
        float u0 = static_cast<float>(i) / static_cast<float>(segmentCount);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segmentCount);
        int base = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(),
                             {upperPoints[static_cast<size_t>(i)], upperPoints[static_cast<size_t>(i) + 1],
                              lowerPoints[static_cast<size_t>(i)], lowerPoints[static_cast<size_t>(i) + 1]});
        mesh.uv.insert(mesh.uv.end(), {{u0, 1.0f}, {u1, 1.0f}, {u0, 0.0f}, {u1, 0.0f}});
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
}

void ParabolaMesh::DrawEndCap(engine::Mesh& mesh, Vector3 outerUpper, Vector3 innerUpper, Vector3 innerLower,
                              Vector3 outerLower) {
    IndicatorGeometry::AppendFan4(mesh, outerUpper, innerUpper, innerLower, outerLower, {0.5f, 1.0f},
                                  {0.5f, 0.75f}, {0.5f, 0.25f}, {0.5f, 0.0f});
}

float ParabolaMesh::CalculateArcLength(const std::vector<Vector3>& p) {
    float length = 0.0f;
    for (size_t i = 1; i < p.size(); ++i) length += (p[i] - p[i - 1]).Magnitude();
    return length;
}

// Walks the pieces until the distance falls inside one, then interpolates in it; distances beyond
// either end give the end point. Along (0,0), (3,0), (3,4), distance 5 passes the first piece of 3
// and lies 2 of 4 into the second, giving (3,2).
Vector3 ParabolaMesh::GetPointAtArcLength(const std::vector<Vector3>& p, float targetDistance) {
    if (p.empty()) return {};
    if (targetDistance <= 0.0f) return p.front();
    if (targetDistance >= CalculateArcLength(p)) return p.back();
    float before = 0.0f;
    for (size_t i = 1; i < p.size(); ++i) {
        float piece = (p[i] - p[i - 1]).Magnitude();
        if (before + piece >= targetDistance) {
            float t = piece > 0.0f ? std::clamp((targetDistance - before) / piece, 0.0f, 1.0f) : 0.0f;
            return p[i - 1] + (p[i] - p[i - 1]) * t;
        }
        before += piece;
    }
    return p.back();
}

// Takes the tangent from two points 0.01 to either side. At the ends the lookups stop at the
// curve, so the difference becomes one-sided instead of failing.
Vector3 ParabolaMesh::CalculateNormalAtPoint(const std::vector<Vector3>& p, float targetDistance) {
    Vector3 a = GetPointAtArcLength(p, std::max(targetDistance - 0.01f, 0.0f));
    Vector3 b = GetPointAtArcLength(p, targetDistance + 0.01f);
    Vector3 tangent = IndicatorGeometry::SafeNormalized(b - a);
    return IndicatorGeometry::SafeNormalized({-tangent.y, tangent.x, 0.0f});
}

void ParabolaMesh::GenerateDashedBorder(engine::Mesh& mesh, const std::vector<Vector3>& parabolaPoints) {
    float length = CalculateArcLength(parabolaPoints);
    float period = dashLength + gapLength;
    // Also keeps a zero period out of the division below.
    if (length <= 0.0f || period <= 0.0f) return;
    // Length 1 with dash 0.2 and gap 0.1 gives four dashes, starting at 0, 0.3, 0.6 and 0.9; the
    // last is cut off at 1.
    int count = static_cast<int>(std::ceil(length / period));
    for (int i = 0; i < count; ++i) {
        float start = period * static_cast<float>(i);
        // Rounding in the division can yield one dash too many, starting at or past the end.
        if (start >= length) break;
        GenerateDashSegmentByArcLength(mesh, parabolaPoints, start, std::min(length, start + dashLength));
    }
}

void ParabolaMesh::GenerateDashSegmentByArcLength(engine::Mesh& mesh,
                                                  const std::vector<Vector3>& parabolaPoints,
                                                  float startDistance, float endDistance) {
    if (endDistance - startDistance <= 0.0f) return;
    // Longer dashes get more pieces: with 20 segments a dash of 0.5 gets 5, while one of 0.2 comes
    // to 2 and is raised to 3.
    int k =
        IndicatorGeometry::RoundHalfEven((endDistance - startDistance) * static_cast<float>(segments) * 0.5f);
    k = std::max(k, 3);
    // The previous dash is already in the mesh, so its edge lists can be reused.
    edges.Clear();
    for (int j = 0; j <= k; ++j) {
        float d =
            startDistance + (endDistance - startDistance) * static_cast<float>(j) / static_cast<float>(k);
        edges.Add(GetPointAtArcLength(parabolaPoints, d), CalculateNormalAtPoint(parabolaPoints, d),
                  thickness / 2.0f, borderWidth / 2.0f);
    }
    DrawEdges(mesh, edges);
}
