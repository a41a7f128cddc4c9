// The landing-area marker of a throw: a full fan over an ellipse of radii `radiusX`, `radiusY`,
// with a solid or dashed ring border. Hidden after its first build until the throw shows it.
#pragma once

#include "View/IndicatorShape.h"

class EllipseMesh : public engine::ComponentOf<EllipseMesh, IndicatorShape> {
  public:
    float radiusX = 1.0f;
    float radiusY = 1.0f;
    // A resolution or border multiplier of 0 or less gives empty meshes.
    int resolution = 50;

    void OnEnable() override;

    void Initialize();
    void GenerateMesh();
    void UpdateView();
    const std::shared_ptr<engine::Material>& ellipseMaterial() const { return fillMaterial; }

  private:
    void GenerateEllipseMesh(engine::Mesh& mesh) const;
    void GenerateBorderMesh();
    void DrawEllipseBorder(engine::Mesh& mesh, float fromDegrees, float toDegrees, int pieces) const;
    void GenerateDashedEllipseBorder(engine::Mesh& mesh) const;
    engine::Vector3 Point(float degrees, float rx, float ry) const;
    engine::Vector2 Uv(engine::Vector3 p) const;

    bool isInitialized = false;
};
