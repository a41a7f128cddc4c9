// World drawing: camera conversions at 100 pixels per unit, draw order by sorting layer and order,
// meshes drawn through their object's transform, and the fog leaving its light circle clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

using namespace engine;

namespace {

// Records what would be drawn.
class RecordingGraphics : public Graphics {
  public:
    // Paths in the order they were drawn, which is how the draw order is checked.
    std::vector<std::string> images;
    // Screen positions, three vertices to a triangle.
    std::vector<Vertex> triangles;
    // Width and height match the screen size that the fixture gives its camera.
    int Width() const override { return 2880; }
    int Height() const override { return 1440; }
    void SetClip(const Rect&) override {}
    void ClearClip() override {}
    void Clear(const Color&) override {}
    void FillRect(const Rect&, const Color&) override {}
    void DrawRect(const Rect&, const Color&, float) override {}
    void DrawLine(Vector2, Vector2, const Color&, float) override {}
    void FillTriangles(const std::vector<Vertex>& v) override {
        // Appended and not replaced, so a Draw that fills its triangles in several calls is still
        // seen as a whole.
        triangles.insert(triangles.end(), v.begin(), v.end());
    }
    void DrawImage(std::string_view path, const Rect&, const Color&, bool, bool, float, Vector2) override {
        images.emplace_back(path);
    }
    void DrawText(std::string_view, int, const Color&, const Rect&, TextAlign) override {}
    bool HasImage(std::string_view) override { return false; }
};

// Whether a screen point lies inside any recorded triangle.
bool Covered(const std::vector<Vertex>& v, Vector2 p) {
    // The sign tells on which side of the line from a to b the point c lies.
    auto cross = [](Vector2 a, Vector2 b, Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // The bound i + 2 leaves out an incomplete last triangle and makes an empty list cover
    // nothing.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        float d1 = cross(v[i].position, v[i + 1].position, p);
        float d2 = cross(v[i + 1].position, v[i + 2].position, p);
        float d3 = cross(v[i + 2].position, v[i].position, p);
        bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
        bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        // Inside, the point is on the same side of all three edges. Only a mix of signs puts it
        // outside, so either winding works and a point exactly on an edge counts as covered.
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

class WorldDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* c = scene.CreateObject("Main Camera");
        c->tag = "MainCamera";
        // Away from the origin, so a conversion that forgot the camera's position would give wrong
        // numbers.
        c->transform()->SetPosition({2.0f, 1.0f, -10.0f});
        camera = c->AddComponent<Camera>();
        camera->SetScreenSize(2880, 1440);
        // Half the visible height in world units: 1440 / (2 x 7.2) = 100 pixels per unit.
        camera->orthographicSize = 7.2f;
    }
    Scene scene;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(WorldDrawTest, CameraMapsWorldToScreenAtOneHundredPixelsPerUnitAndBack) {
    // The numbers below hold only for a screen 1440 high.
    if (camera->ScreenHeight() != 1440) GTEST_SKIP() << "a running application sets another screen";
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100.0f);
    // The point is one unit right of and one above the camera at (2, 1). From the screen centre
    // (1440, 720) that gives (1540, 620).
    Vector3 s = camera->WorldToScreenPoint({3.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(s.x, 1440.0f + 100.0f);
    EXPECT_FLOAT_EQ(s.y, 720.0f - 100.0f) << "screen y grows downwards";
    Vector3 w = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, 3.0f, 1e-4f);
    EXPECT_NEAR(w.y, 2.0f, 1e-4f);
    EXPECT_EQ(Camera::Main(&scene), camera);
}

TEST_F(WorldDrawTest, RenderersDrawByLayerThenOrderAndSkipInactiveOnes) {
    WorldRenderer* world = &scene.Service<WorldRenderer>();
    world->SetSortingLayers({"Background", "Role", "Fog"});
    auto add = [&](const char* name, const char* layer, int order) {
        GameObject* o = scene.CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        // The path is the object's name, so the recorded images read as a list of objects.
        r->spritePath = name;
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        return o;
    };
    // Added out of order, and with order values that contradict the layers: fog has -5 and is
    // still drawn last, while map has 100 and comes before the roles. Layer decides first, and
    // order only within a layer.
    add("fog", "Fog", -5);
    add("roleFront", "Role", 3);
    add("roleBehind", "Role", 1);
    add("map", "Background", 100);
    add("unknownLayer", "Nope", 0);  // sorts as Default, which goes first
    // With order 2 it would be drawn between the two roles, so it would show in the middle of the
    // list if it were not skipped.
    add("hidden", "Role", 2)->SetActive(false);
    RecordingGraphics g;
    world->DrawWorld(g, *camera);
    EXPECT_EQ(g.images, (std::vector<std::string>{"unknownLayer", "map", "roleBehind", "roleFront", "fog"}));
}

TEST_F(WorldDrawTest, MeshFollowsItsTransformAndIsReplacedNotAccumulated) {
    GameObject* o = scene.CreateObject("sector");
    o->transform()->SetPosition({2.0f, 1.0f, 0.0f});  // the camera's centre
    auto* r = o->AddComponent<MeshRenderer>();
    // A weak pointer watches the mesh without keeping it alive, so it expires only if the renderer
    // held the last reference.
    std::weak_ptr<Mesh> first = (r->mesh = std::make_shared<Mesh>());
    r->mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    r->mesh->triangles = {0, 1, 2, 0, 1, 7};  // the second refers to a missing vertex
    RecordingGraphics g;
    // Draw is called directly, without WorldRenderer, so sorting plays no part here.
    r->Draw(g, *camera);
    // Only the first triangle is left. The one that names vertex 7 of 3 is dropped whole and does
    // not spoil the rest.
    ASSERT_EQ(g.triangles.size(), 3u);
    if (camera->ScreenHeight() == 1440) {
        // The object stands at the camera's centre, so its local origin lands on x = 1440 and the
        // vertex one unit to the right on 1540.
        EXPECT_FLOAT_EQ(g.triangles[0].position.x, 1440.0f);
        EXPECT_FLOAT_EQ(g.triangles[1].position.x, 1540.0f);
    }
    r->mesh = std::make_shared<Mesh>();
    EXPECT_TRUE(first.expired()) << "a rebuilt mesh frees the old one";
}

TEST_F(WorldDrawTest, FogDarkensItsAreaButNotTheLightCircle) {
    GameObject* o = scene.CreateObject("fog");
    auto* r = o->AddComponent<MeshRenderer>();
    r->material = Material::Create(Material::kFogShader);
    r->mesh = std::make_shared<Mesh>();
    // A rectangle of 28 by 14 units around the camera's centre (2, 1), made of two triangles that
    // share a diagonal. It is a little smaller than the visible 28.8 by 14.4.
    r->mesh->vertices = {{-12, -6, 0}, {16, -6, 0}, {16, 8, 0}, {-12, 8, 0}};
    r->mesh->triangles = {0, 1, 2, 0, 2, 3};
    r->material->SetVector("_PlayerPos", {0.0f, 0.0f, 0.0f, 0.0f});
    // The light is centred on the world origin and not on the camera, so the clear circle lies off
    // the middle of the screen.
    r->material->SetFloat("_LightRadius", 3.0f);
    RecordingGraphics g;
    r->Draw(g, *camera);
    // The recorded triangles are in screen pixels, so world points are converted before they are
    // tested.
    auto at = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, 0.0f}).XY(); };
    EXPECT_FALSE(Covered(g.triangles, at(0.0f, 0.0f)));
    // About 2.1 from the light, well inside the radius of 3. The corner point (2.5, 2.5) below is
    // about 3.5 away, so a square hole of the same reach would wrongly leave it clear.
    EXPECT_FALSE(Covered(g.triangles, at(1.5f, 1.5f)));
    EXPECT_TRUE(Covered(g.triangles, at(2.9f, 0.0f))) << "the soft edge";
    EXPECT_TRUE(Covered(g.triangles, at(2.5f, 2.5f))) << "the square's corner outside the circle";
    EXPECT_TRUE(Covered(g.triangles, at(8.0f, 5.0f)));
    EXPECT_TRUE(Covered(g.triangles, at(-8.0f, -4.0f)));
}
