// The firing cone of a role: a fan of `resolution` triangles over `angle` degrees around local +x,
// with a solid or dashed border (arc and the two straight edges) on the border child. It is the aim
// sector the role controller redraws (radius and angle are the sector's).
#pragma once

#include "Role/ISectorMesh.h"
#include "View/IndicatorShape.h"

class SectorMesh : public engine::ComponentOf<SectorMesh, IndicatorShape>, public ISectorMesh {
  public:
    SectorMesh() { angle = 90.0f; }
    // A resolution or border multiplier of 0 or less gives empty meshes.
    int resolution = 50;

    void OnEnable() override;

    void Initialize();
    // Nothing before Initialize.
    void GenerateMesh();
    // Applies changed fields: the shape does not watch them.
    void UpdateView() override;
    const std::shared_ptr<engine::Material>& sectorMaterial() const { return fillMaterial; }

  private:
    void GenerateSectorMesh(engine::Mesh& mesh) const;
    void GenerateBorderMesh();
    engine::Vector3 Point(float degrees, float distance) const;
    engine::Vector2 Uv(engine::Vector3 p) const;
    void DrawArcBorder(engine::Mesh& mesh, float fromDegrees, float toDegrees, int pieces) const;
    void DrawSingleRadialBorder(engine::Mesh& mesh, float degrees) const;
    void CreateDashedRadialSegment(engine::Mesh& mesh, float degrees, float from, float to) const;
    void GenerateDashedArcBorder(engine::Mesh& mesh) const;
    void GenerateDashedRadialLine(engine::Mesh& mesh, float degrees) const;

    bool isInitialized = false;
};
