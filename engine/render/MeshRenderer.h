// Draws a mesh with a material: flat colour ("_Color" times vertex colours), or the fog, which
// darkens the mesh's area except a soft-edged circle of "_LightRadius" around "_PlayerPos".
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer2D> {
  public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    // The object's mesh slot: rebuilding a shape replaces it here, so the old one is freed.
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    // The mesh, made empty on first use.
    Mesh& GetOrCreateMesh();
    void Draw(Graphics& graphics, const Camera& camera) override;

  private:
    void DrawFog(Graphics& graphics, const Camera& camera);
};

}  // namespace engine
