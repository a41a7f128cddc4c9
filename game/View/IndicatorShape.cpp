// Indicator renderers, materials and the border child.
#include "View/IndicatorShape.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

// Sets up the renderers and materials of a flat indicator and hands out cleared meshes for its
// geometry. SetUpFillRenderer and CreateBorder come first; each rebuild then takes a mesh from
// BeginFill or BeginBorder, appends to it and finishes with EndMesh. A null mesh means that part
// is not drawn this time, so callers must test for it.
void IndicatorShape::SetUpFillRenderer() {
    engine::MeshRenderer* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    meshRenderer = renderer;
    renderer->GetOrCreateMesh();
    fillMaterial = engine::Material::Create(engine::Material::kSpriteShader);
    fillMaterial->SetColor("_Color", color);
    renderer->material = fillMaterial;
    renderer->sortingLayerName = sortingLayerName;
    renderer->sortingOrder = sortingOrder;
}

void IndicatorShape::CreateBorder() {
    // A repeated call keeps the existing child; otherwise a second one would pile up under this
    // object while the first lost its reference.
    if (borderObject) return;
    engine::GameObject* border =
        gameObject()->scene()->CreateObject(gameObject()->name + "_Border", transform());
    // No offset, turn or scale against the parent, so border vertices use the same local space as
    // the fill and the two line up.
    border->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    border->transform()->SetLocalRotation(0.0f);
    border->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* renderer = border->AddComponent<engine::MeshRenderer>();
    renderer->GetOrCreateMesh();
    borderMaterial = engine::Material::Create(engine::Material::kSpriteShader);
    borderMaterial->SetColor("_Color", borderColor);
    renderer->material = borderMaterial;
    renderer->sortingLayerName = sortingLayerName;
    // One above the fill so that the border is drawn over it; SetSortingLayer keeps the same step.
    renderer->sortingOrder = sortingOrder + 1;
    borderObject = border;
    borderRenderer = renderer;
}

// The field is stored even without a renderer, and SetUpFillRenderer reads it, so a colour set
// early still takes effect.
void IndicatorShape::SetColor(const engine::Color& newColor) {
    color = newColor;
    if (engine::MeshRenderer* r = meshRenderer.Get(); r && r->material)
        r->material->SetColor("_Color", color);
}

void IndicatorShape::SetBorderColor(const engine::Color& newColor) {
    borderColor = newColor;
    if (engine::MeshRenderer* r = borderRenderer.Get(); r && r->material)
        r->material->SetColor("_Color", borderColor);
}

void IndicatorShape::SetSortingLayer(const std::string& layerName, int order) {
    if (engine::MeshRenderer* r = meshRenderer.Get()) {
        r->sortingLayerName = layerName;
        r->sortingOrder = order;
    }
    if (engine::MeshRenderer* r = borderRenderer.Get()) {
        r->sortingLayerName = layerName;
        r->sortingOrder = order + 1;
    }
}

engine::Mesh* IndicatorShape::FillMesh() const {
    engine::MeshRenderer* r = meshRenderer.Get();
    return r ? r->mesh.get() : nullptr;
}

engine::Mesh* IndicatorShape::BorderMesh() const {
    engine::MeshRenderer* r = borderRenderer.Get();
    return r ? r->mesh.get() : nullptr;
}

engine::Mesh* IndicatorShape::BeginFill() {
    engine::MeshRenderer* r = meshRenderer.Get();
    if (!r) return nullptr;
    engine::Mesh& mesh = r->GetOrCreateMesh();
    mesh.Clear();
    return &mesh;
}

engine::Mesh* IndicatorShape::BeginBorder() {
    engine::GameObject* border = borderObject.Get();
    engine::MeshRenderer* r = borderRenderer.Get();
    if (!showBorder || !border || !r) {
        // Hidden as a whole, since the child's mesh still holds the geometry of the last rebuild.
        if (border) border->SetActive(false);
        return nullptr;
    }
    border->SetActive(true);
    engine::Mesh& mesh = r->GetOrCreateMesh();
    mesh.Clear();
    return &mesh;
}

// Both results derive from the vertices and triangles, so this must follow the last append.
void IndicatorShape::EndMesh(engine::Mesh& mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// The default copy constructor copies references and material pointers as they are, which would
// leave a clone tied to its source. The references are mapped first because the materials are then
// read through them.
void IndicatorShape::RemapReferences(const engine::CloneMap& map) {
    meshRenderer = map.Map(meshRenderer);
    borderObject = map.Map(borderObject);
    borderRenderer = map.Map(borderRenderer);
    // The copied renderers carry copies of the materials.
    if (engine::MeshRenderer* r = meshRenderer.Get()) fillMaterial = r->material;
    if (engine::MeshRenderer* r = borderRenderer.Get()) borderMaterial = r->material;
}
