// Mesh and fog drawing. The fog is the mesh's screen bounds minus a circle: four strips outside the
// circle's square, the square's corners by rays from the centre, and a soft inner band.
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

// Turns a mesh into coloured screen-space triangles and hands them to Graphics in one batch. Draw
// picks the path by shader name: the fog shader goes to DrawFog, and the others have each vertex
// moved from local to world to screen and tinted. Copying a renderer clones its mesh and material,
// so editing the copy's shape or parameters leaves the original's alone.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer, Renderer2D>(other),
      mesh(other.mesh ? std::make_shared<Mesh>(*other.mesh) : nullptr),
      material(other.material ? std::make_shared<Material>(*other.material) : nullptr) {}

Mesh& MeshRenderer::GetOrCreateMesh() {
    if (!mesh) mesh = std::make_shared<Mesh>();
    return *mesh;
}

void MeshRenderer::Draw(Graphics& graphics, const Camera& camera) {
    if (!mesh) return;
    if (material && material->ShaderName() == Material::kFogShader) {
        DrawFog(graphics, camera);
        return;
    }
    Color tint = material ? material->color() : Color::White();
    const Transform* t = transform();
    std::vector<Vertex> out;
    out.reserve(mesh->triangles.size());
    int n = int(mesh->vertices.size());
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        // One bad index drops the whole triangle, so out always holds complete triples.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        for (int index : {a, b, c}) {
            Vector3 screen = camera.WorldToScreenPoint(t->TransformPoint(mesh->vertices[index]));
            // The colour list may be shorter than the vertex list; vertices past its end show the
            // tint alone.
            Color vc = index < int(mesh->colors.size()) ? mesh->colors[index] : Color::White();
            out.push_back({screen.XY(), vc * tint});
        }
    }
    if (!out.empty()) graphics.FillTriangles(out);
}

void MeshRenderer::DrawFog(Graphics& graphics, const Camera& camera) {
    // Recomputed on every draw because vertices can be edited without the bounds following.
    mesh->RecalculateBounds();
    const Transform* t = transform();
    Vector3 a = camera.WorldToScreenPoint(t->TransformPoint(Vector3(mesh->BoundsMin())));
    Vector3 b = camera.WorldToScreenPoint(t->TransformPoint(Vector3(mesh->BoundsMax())));
    // Screen y runs opposite to world y, so the two corners are sorted again into left/right and
    // top/bottom.
    float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    Color dark = material->GetColor("_Color");
    // GetColor would give white for an unset colour, so the near-black default needs its own test.
    if (!material->HasProperty("_Color")) dark = Color(0.0f, 0.0f, 0.0f, 0.92f);
    Vector4 light = material->GetVector("_PlayerPos");
    Vector2 c = camera.WorldToScreenPoint(Vector3(light.x, light.y, 0.0f)).XY();
    // A negative radius counts as 0; the light's square then has no area and the top and bottom
    // strips cover everything.
    float r = std::max(0.0f, material->GetFloat("_LightRadius", 0.0f)) * camera.PixelsPerUnit();

    std::vector<Vertex> v;
    auto quad = [&](Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Color c0, Color c1, Color c2, Color c3) {
        v.push_back({p0, c0});
        v.push_back({p1, c1});
        v.push_back({p2, c2});
        v.push_back({p0, c0});
        v.push_back({p2, c2});
        v.push_back({p3, c3});
    };
    auto rect = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, dark, dark, dark, dark);
    };
    // Strips around the circle's square, clipped to the fog's area.
    float sx0 = std::clamp(c.x - r, left, right), sx1 = std::clamp(c.x + r, left, right);
    // With the fog spanning 0..800, a light at 50 and a radius of 100, the square's -50..150
    // becomes 0..150, and the empty side strip is dropped by rect.
    float sy0 = std::clamp(c.y - r, top, bottom), sy1 = std::clamp(c.y + r, top, bottom);
    // The side strips take only the rows between the full-width ones, because overlapping
    // translucent strips would show darker.
    rect(left, top, right, sy0);
    rect(left, sy1, right, bottom);
    rect(left, sy0, sx0, sy1);
    rect(sx1, sy0, right, sy1);
    if (r > 0.0f) {
        constexpr int kSegments = 64;  // a multiple of 8, so the square's corners are ray ends
        const float inner = r * 0.8f;
        // Only alpha differs from the dark colour, so the band fades without a change of hue.
        Color clear = dark;
        clear.a = 0.0f;
        for (int i = 0; i < kSegments; ++i) {
            float t0 = 6.2831853f * i / kSegments;
            float t1 = 6.2831853f * (i + 1) / kSegments;
            Vector2 d0{std::cos(t0), std::sin(t0)};
            Vector2 d1{std::cos(t1), std::sin(t1)};
            // Dividing by the larger component ends the ray on the square's edge: direction (0.8,
            // 0.6) with radius 100 is stretched by 125 to (100, 75).
            auto toSquare = [&](Vector2 d) { return c + d * (r / std::max(std::abs(d.x), std::abs(d.y))); };
            quad(c + d0 * r, c + d1 * r, toSquare(d1), toSquare(d0), dark, dark, dark, dark);
            quad(c + d0 * inner, c + d1 * inner, c + d1 * r, c + d0 * r, clear, clear, dark, dark);
        }
    }
    // Unlike the strips, the circle's pieces are not clamped, so near an edge they reach past the
    // fog's area and need the clip.
    graphics.SetClip({left, top, right - left, bottom - top});
    graphics.FillTriangles(v);
    graphics.ClearClip();
}

}  // namespace engine
