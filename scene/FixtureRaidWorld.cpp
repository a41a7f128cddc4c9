// Plain colour ground and cover so the fixture needs no map art; the figures use the role skeleton.
#include "scene/FixtureRaidWorld.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

using namespace engine;

namespace {

// Sets up a still battlefield out of sorting layers, a camera, coloured blocks, three posed
// figures and one fog sheet. Block and Figure each create one object in the scene and place it on
// a layer by name, so BuildFixtureRaidWorld defines the layers before calling them. No pointers
// are kept, and nothing here moves the objects afterwards.
void Block(Scene& scene, const char* name, Vector3 at, Vector2 size, Color color, const char* layer) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->size = size;
    r->color = color;
    r->SetSortingLayerName(layer);
}

void Figure(Scene& scene, const char* name, Vector3 at, bool isFacingLeft) {
    GameObject* role = scene.CreateObject(name);
    role->transform()->SetPosition(at);
    auto* figure = role->AddComponent<SkeletonRenderer>();
    figure->SetSortingLayerName("Role");
    // Without its skeleton data there is nothing to pose, so the object stays in place without
    // animation or Animator.
    if (!figure->SetSkeletonData("role")) return;
    // A negative horizontal scale mirrors the figure, so one set of art serves both directions.
    figure->GetSkeleton()->scaleX = isFacingLeft ? -1.0f : 1.0f;
    figure->GetAnimationState()->SetAnimation(0, "idle", true);
    role->AddComponent<Animator>()->SetController(AnimationLibrary::GetController("Role"));
}

}  // namespace

void BuildFixtureRaidWorld(Scene& scene) {
    // Listed from back to front: a later name is drawn over an earlier one, which puts the fog
    // over everything.
    scene.Service<WorldRenderer>().SetSortingLayers(
        {"Background", "Default", "Role", "Indicator", "Effect", "Fog"});
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // Half the visible height, so 14.4 units are seen from top to bottom and 28.8 across on a 2:1
    // screen, well inside the 40 x 20 ground.
    cameraObject->AddComponent<Camera>()->orthographicSize = 7.2f;

    Block(scene, "Ground", {0.0f, 0.0f, 0.0f}, {40.0f, 20.0f}, Color::FromBytes(72, 78, 64), "Background");
    Block(scene, "Road", {0.0f, -1.5f, 0.0f}, {40.0f, 3.0f}, Color::FromBytes(92, 90, 82), "Background");
    Block(scene, "Wall", {-6.0f, 3.5f, 0.0f}, {7.0f, 0.8f}, Color::FromBytes(120, 110, 96), "Default");
    // Meets the wall in a flush corner: both have their left edge at x = -9.5 and their top at y =
    // 3.9.
    Block(scene, "WallEnd", {-9.1f, 1.8f, 0.0f}, {0.8f, 4.2f}, Color::FromBytes(120, 110, 96), "Default");
    Block(scene, "Crate", {3.0f, 1.6f, 0.0f}, {1.4f, 1.4f}, Color::FromBytes(140, 104, 60), "Default");
    Block(scene, "CrateSmall", {4.3f, 1.3f, 0.0f}, {0.9f, 0.9f}, Color::FromBytes(128, 96, 56), "Default");
    Block(scene, "Barrel", {-2.5f, -4.6f, 0.0f}, {0.9f, 1.2f}, Color::FromBytes(70, 96, 120), "Default");

    // The same spot where FixtureRaid::BuildRoles puts the main player's role, which has no figure
    // of its own. Move both together.
    Figure(scene, "Player", {-1.0f, -1.2f, 0.0f}, false);
    Figure(scene, "Teammate", {0.6f, -1.6f, 0.0f}, true);
    Figure(scene, "Enemy", {6.5f, 0.4f, 0.0f}, true);

    GameObject* fog = scene.CreateObject("WarFog");
    auto* fogRenderer = fog->AddComponent<MeshRenderer>();
    fogRenderer->SetSortingLayerName("Fog");
    fogRenderer->material = Material::Create(Material::kFogShader);
    Mesh& cover = fogRenderer->GetOrCreateMesh();
    cover.vertices = {
        {-20.0f, -10.0f, 0.0f}, {20.0f, -10.0f, 0.0f}, {20.0f, 10.0f, 0.0f}, {-20.0f, 10.0f, 0.0f}};
    // Two triangles that share the diagonal from corner 0 to corner 2 make one sheet as large as
    // the ground.
    cover.triangles = {0, 1, 2, 0, 2, 3};
    // One unit above the player's position of (-1, -1.2). It is a fixed value, so moving the
    // player means changing it as well.
    fogRenderer->material->SetVector("_PlayerPos", {-1.0f, -0.2f, 0.0f, 0.0f});
    fogRenderer->material->SetFloat("_LightRadius", 8.0f);
    fogRenderer->material->SetColor("_Color", Color(0.0f, 0.0f, 0.0f, 0.7f));
}
