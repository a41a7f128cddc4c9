// The throw path: a ribbon along a parabola raised by `height` over the line from start to end,
// with solid or dashed border strips along both long edges. Rebuilt every frame while aiming,
// always into the same two meshes.
#pragma once

#include <vector>

#include "View/IndicatorShape.h"

class ParabolaMesh : public engine::ComponentOf<ParabolaMesh, IndicatorShape> {
  public:
    engine::Vector3 startPosition{-2.5f, 0.0f, 0.0f};
    engine::Vector3 endPosition{2.5f, 0.0f, 0.0f};
    float height = 3.0f;
    // 0 or less: no ribbon and no border.
    int segments = 20;
    float thickness = 0.1f;

    void OnEnable() override;

    void InitializeMesh();
    void UpdateParabola(engine::Vector3 newStartPosition, engine::Vector3 newEndPosition, float newHeight);
    void GenerateParabolaShape();

    // The curve at t in 0..1.
    engine::Vector3 PointAt(float t) const;
    static float CalculateArcLength(const std::vector<engine::Vector3>& points);
    static engine::Vector3 GetPointAtArcLength(const std::vector<engine::Vector3>& parabolaPoints,
                                               float targetDistance);
    static engine::Vector3 CalculateNormalAtPoint(const std::vector<engine::Vector3>& parabolaPoints,
                                                  float targetDistance);
    // The n + 1 points of n equal steps of t.
    void SamplePoints(int pieces, std::vector<engine::Vector3>& out) const;

  private:
    struct EdgePoints {
        std::vector<engine::Vector3> upperOuter, upperInner, lowerInner, lowerOuter;
        void Clear();
        void Add(engine::Vector3 p, engine::Vector3 side, float h, float b);
    };

    static engine::Vector3 SideAt(const std::vector<engine::Vector3>& points, size_t i);
    void GenerateBorderMesh(const std::vector<engine::Vector3>& parabolaPoints);
    void DrawEdges(engine::Mesh& mesh, const EdgePoints& edges) const;
    static void DrawBorderStrip(engine::Mesh& mesh, const std::vector<engine::Vector3>& upperPoints,
                                const std::vector<engine::Vector3>& lowerPoints, int segmentCount);
    static void DrawEndCap(engine::Mesh& mesh, engine::Vector3 outerUpper, engine::Vector3 innerUpper,
                           engine::Vector3 innerLower, engine::Vector3 outerLower);
    void GenerateDashedBorder(engine::Mesh& mesh, const std::vector<engine::Vector3>& parabolaPoints);
    void GenerateDashSegmentByArcLength(engine::Mesh& mesh,
                                        const std::vector<engine::Vector3>& parabolaPoints,
                                        float startDistance, float endDistance);

    bool isInitialized = false;
    // Kept between builds so aiming reuses their storage.
    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> borderPoints;
    EdgePoints edges;
};
