// The firing sector under a role: radius in world units, angle in degrees, rebuilt on request.
#pragma once

class ISectorMesh {
  public:
    virtual ~ISectorMesh() = default;
    float radius = 1.0f;
    float angle = 30.0f;
    virtual void UpdateView() = 0;
};
