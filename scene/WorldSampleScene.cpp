// World sample scene: what the world renderers, skeletons, meshes and the fog look like together.
#include "scene/WorldSampleScene.h"

#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/WorldText.h"

using namespace engine;

namespace {

GameObject* MakeFigure(Scene& scene, const char* name, Vector3 at, bool isFacingLeft) {
    GameObject* role = scene.CreateObject(name);
    role->transform()->SetPosition(at);
    auto* figure = role->AddComponent<SkeletonRenderer>();
    figure->SetSortingLayerName("Role");
    if (!figure->SetSkeletonData("role")) return role;
    Skeleton* s = figure->GetSkeleton();
    s->scaleX = isFacingLeft ? -1.0f : 1.0f;
    try {
        s->SetAttachment("helmet_1", "role/helmet_3");
        s->SetAttachment("clothing_0", "role/clothing_4");
        s->SetAttachment("abdomen_1", "role/abdomen_4");
        s->SetAttachment("bag_1", "role/backpack_2");
        if (isFacingLeft) {
            s->SetAttachment("sabre", "role/sabre");
            s->SetAttachment("grenade_0", "role/grenade_5");
        } else {
            s->SetAttachment("arm_gun_0", "role/arm_gun");
            s->SetAttachment("gun_1_0", "role/gun_7");
        }
        figure->GetAnimationState()->SetAnimation(0, "idle", true);
    } catch (const SkeletonError& e) {
        Log::Warning(std::string("sample figure: ") + e.what());
    }
    auto* animator = role->AddComponent<Animator>();
    animator->SetController(AnimationLibrary::GetController("Role"));
    return role;
}

// A flat fan like the firing cone the fight draws in front of a role.
void MakeSector(Scene& scene, Vector3 at, float radius, float angle) {
    GameObject* sector = scene.CreateObject("AttackRangeSector");
    sector->transform()->SetPosition(at);
    auto* renderer = sector->AddComponent<MeshRenderer>();
    renderer->SetSortingLayerName("Indicator");
    renderer->material = Material::Create();
    renderer->material->SetColor("_Color", Color(1.0f, 0.55f, 0.1f, 0.35f));
    Mesh& mesh = renderer->GetOrCreateMesh();
    const int resolution = 50;
    mesh.vertices.push_back({0.0f, 0.0f, 0.0f});
    for (int i = 0; i <= resolution; ++i) {
        float a = (angle / resolution * i - angle * 0.5f) * 3.14159265f / 180.0f;
        mesh.vertices.push_back({radius * std::cos(a), radius * std::sin(a), 0.0f});
    }
    for (int k = 1; k <= resolution; ++k) mesh.triangles.insert(mesh.triangles.end(), {0, k, k + 1});
    mesh.RecalculateBounds();
}

}  // namespace

void BuildWorldSampleScene(Scene& scene) {
    scene.Service<WorldRenderer>().SetSortingLayers(
        {"Background", "Default", "Role", "Indicator", "Effect", "Fog"});

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->orthographicSize = 7.2f;

    GameObject* map = scene.CreateObject("Map");
    auto* ground = map->AddComponent<SpriteRenderer>();
    ground->spritePath = "Map/sample_ground";
    ground->size = {28.8f, 14.4f};
    ground->color = Color::FromBytes(86, 92, 80);
    ground->SetSortingLayerName("Background");

    GameObject* player = MakeFigure(scene, "Player", {-4.0f, -3.5f, 0.0f}, false);
    MakeFigure(scene, "Enemy", {1.2f, -3.2f, 0.0f}, true);
    MakeSector(scene, {-3.6f, -1.8f, 0.0f}, 4.2f, 40.0f);

    GameObject* label = scene.CreateObject("Label");
    label->transform()->SetPosition({0.0f, 5.5f, 0.0f});
    auto* text = label->AddComponent<WorldText>();
    text->text = "世界绘制示例 world-sample";
    text->size = {14.0f, 1.2f};
    text->SetSortingLayerName("Effect");

    // The flash fog: dark everywhere but a circle around a point 1 unit above the player.
    GameObject* fog = scene.CreateObject("WarFog");
    auto* fogRenderer = fog->AddComponent<MeshRenderer>();
    fogRenderer->SetSortingLayerName("Fog");
    fogRenderer->material = Material::Create(Material::kFogShader);
    Mesh& cover = fogRenderer->GetOrCreateMesh();
    cover.vertices = {{-14.4f, -7.2f, 0.0f}, {14.4f, -7.2f, 0.0f}, {14.4f, 7.2f, 0.0f}, {-14.4f, 7.2f, 0.0f}};
    cover.triangles = {0, 1, 2, 0, 2, 3};
    Vector3 light = player->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
    fogRenderer->material->SetVector("_PlayerPos", {light.x, light.y, light.z, 0.0f});
    fogRenderer->material->SetFloat("_LightRadius", 6.0f);
    fogRenderer->material->SetColor("_Color", Color(0.0f, 0.0f, 0.0f, 0.8f));
}
