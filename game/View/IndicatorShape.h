// Base of the flat indicators drawn on the "Indicator" layer: a fill mesh on its own object and a
// border mesh on a child "<name>_Border", each with its own flat-colour material. Meshes are
// rebuilt in place (cleared and refilled), so a rebuild every frame allocates nothing once warm.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class IndicatorShape : public engine::Component {
  public:
    std::string sortingLayerName = "Indicator";
    int sortingOrder = 0;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool showBorder = true;
    engine::Color borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    float borderWidth = 0.05f;
    int borderResolutionMultiplier = 8;
    bool useDashedLine = false;
    float dashLength = 0.2f;
    float gapLength = 0.1f;

    // Once: a child named after this object plus "_Border" with its own renderer and material.
    void CreateBorder();
    void SetColor(const engine::Color& newColor);
    void SetBorderColor(const engine::Color& newColor);
    void SetSortingLayer(const std::string& layerName, int order);

    engine::MeshRenderer* Renderer() const { return meshRenderer.Get(); }
    engine::GameObject* BorderObject() const { return borderObject.Get(); }
    engine::MeshRenderer* BorderRenderer() const { return borderRenderer.Get(); }
    // nullptr before the renderers exist.
    engine::Mesh* FillMesh() const;
    engine::Mesh* BorderMesh() const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    IndicatorShape() = default;
    IndicatorShape(const IndicatorShape& other) = default;

    // Takes (or adds) the object's renderer and gives it a new material of `color`.
    void SetUpFillRenderer();
    // Shows and clears the border mesh for a rebuild, or hides the border: nullptr then.
    engine::Mesh* BeginBorder();
    // The fill mesh cleared for a rebuild; nullptr before the renderer exists.
    engine::Mesh* BeginFill();
    static void EndMesh(engine::Mesh& mesh);

    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> fillMaterial;
    engine::Ref<engine::GameObject> borderObject;
    engine::Ref<engine::MeshRenderer> borderRenderer;
    std::shared_ptr<engine::Material> borderMaterial;
};
