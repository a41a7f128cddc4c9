// The firing sector until the indicator meshes land: a flat fan on the sorting layer "Indicator".
#pragma once

#include "Role/ISectorMesh.h"
#include "engine/core/Component.h"

class SectorMeshStandIn : public engine::ComponentOf<SectorMeshStandIn>, public ISectorMesh {
  public:
    int rebuildCount = 0;
    void Awake() override { UpdateView(); }
    void UpdateView() override;
};
