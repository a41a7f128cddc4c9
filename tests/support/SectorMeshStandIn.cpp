/*
 * Each update rebuilds a flat fan from the current angle and radius, adding a renderer and
 * material only where missing.
 */
#include "support/SectorMeshStandIn.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void SectorMeshStandIn::UpdateView() {
    ++rebuildCount;
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = gameObject()->AddComponent<engine::MeshRenderer>();
        renderer->SetSortingLayerName("Indicator");
    }
    if (!renderer->material) {
        renderer->material = engine::Material::Create();
        renderer->material->SetColor("_Color", engine::Color(1.0f, 0.55f, 0.1f, 0.3f));
    }
    engine::Mesh& mesh = renderer->GetOrCreateMesh();
    mesh.vertices.clear();
    mesh.triangles.clear();
    const int resolution = 24;
    mesh.vertices.push_back({0.0f, 0.0f, 0.0f});
    for (int i = 0; i <= resolution; ++i) {
        // Taking off half the angle centres the fan on local +x: 48 degrees runs from -24 to +24.
        float a = (angle / resolution * i - angle * 0.5f) * 3.14159265f / 180.0f;
        mesh.vertices.push_back({radius * std::cos(a), radius * std::sin(a), 0.0f});
    }
    // The arc's 25 points are vertices 1 to 25, so the last triangle is 0, 24, 25.
    for (int k = 1; k <= resolution; ++k) mesh.triangles.insert(mesh.triangles.end(), {0, k, k + 1});
    mesh.RecalculateBounds();
}
