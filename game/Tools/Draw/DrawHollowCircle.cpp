// Ring mesh of the hollow-circle graphic.
#include "Tools/Draw/DrawHollowCircle.h"

#include <cmath>
#include <numbers>

#include "engine/render/Graphics.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMatrix.h"

DrawHollowCircle::RingMesh DrawHollowCircle::BuildMesh() const {
    RingMesh mesh;
    if (radius <= 0.0f || thickness <= 0.0f) return mesh;
    float period = dashSegmentLength + dashSkipLength;
    // Applies to solid rings too, because the period also sets their segment count. Written as a
    // negated test, it rejects NaN as well as zero and negative sums.
    if (!(period > 0.0f)) return mesh;
    float circumference = 2.0f * std::numbers::pi_v<float> * radius;
    // Two segments per whole period, one for the dash and one for the gap. With the defaults,
    // 314.16 / 40 floors to 7, giving 14 segments.
    int segments = 2 * static_cast<int>(std::floor(circumference / period));
    // A ring too small for one dash period has no segments: draw nothing rather than divide by zero.
    if (segments <= 0) return mesh;

    float inner = radius - thickness;
    float stepDegrees = 360.0f / static_cast<float>(segments);
    for (int ring = 0; ring < 2; ++ring) {
        float r = ring == 0 ? radius : inner;
        // The inclusive bound repeats the first point at 360 degrees, so the last quad needs no
        // index wrap.
        for (int i = 0; i <= segments; ++i) {
            float angle = static_cast<float>(i) * stepDegrees * std::numbers::pi_v<float> / 180.0f;
            mesh.vertices.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
    }
    // With 14 segments the outer ring holds indexes 0 to 14 and the inner starts at 15, so the
    // first quad uses 0, 1, 16 and 15.
    int innerStart = segments + 1;
    float arc = circumference / static_cast<float>(segments);
    float dashRun = 0.0f;
    for (int i = 0; i < segments; ++i) {
        bool isDrawn = !useDashedLine || dashRun < dashSegmentLength;
        if (isDrawn) {
            int o0 = i, o1 = i + 1, i1 = innerStart + i + 1, i0 = innerStart + i;
            mesh.triangles.insert(mesh.triangles.end(), {o0, o1, i1, i1, i0, o0});
        }
        if (useDashedLine) {
            dashRun += arc;
            // With the defaults each arc is about 22.44: the run goes 0 (drawn), 22.44 (gap), then
            // 44.88 passes 40 and restarts at 0.
            if (dashRun >= period) dashRun = 0.0f;
        }
    }
    return mesh;
}

void DrawHollowCircle::Populate(engine::UiDrawList& list, const engine::UiMatrix& toScreen) {
    RingMesh mesh = BuildMesh();
    if (mesh.triangles.empty()) return;
    // The triangles are expanded to one vertex per index, so shared corners are repeated: a solid
    // default ring sends 84.
    std::vector<engine::Vertex> vertices;
    vertices.reserve(mesh.triangles.size());
    for (int index : mesh.triangles)
        vertices.push_back({toScreen.Apply(mesh.vertices[static_cast<size_t>(index)]), color});
    list.FillTriangles(vertices);
}
