// The busy raid frame that the drawing benchmarks and the drawn-frame check share.
#include "scene/BusyRaidFrame.h"

#include <cmath>
#include <string>

#include "Camera/CameraController.h"
#include "Role/RoleProperty.h"
#include "Services/AssetManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "View/EllipseMesh.h"
#include "View/HPBar.h"
#include "View/ParabolaMesh.h"
#include "View/ResourcePaths.h"
#include "View/SectorMesh.h"
#include "View/WarFogRenderer.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "scene/FixtureRaid.h"
#include "scene/HPBarTemplate.h"
#include "scene/MainCanvasBuilder.h"

using namespace engine;

namespace {

const char* const kBarriers[] = {"轮胎", "木箱子", "沙袋堆", "金属垃圾桶", "桌子"};

Vector3 Spot(int i, float spread) {
    return {-6.0f + std::fmod(static_cast<float>(i) * 2.7f, 12.0f), -2.8f + std::fmod(i * 1.3f, spread),
            0.0f};
}

}  // namespace

void BusyRaidFrame::Build(Scene& scene) {
    // Made before the battle canvas, which takes the pool manager as an argument.
    auto* pools = AddService<ObjectPoolManager>(*scene.CreateObject("ObjectPoolManager"));
    HPBarTemplate::Register(scene);
    HPBarTemplate::CreateBattleCanvas(scene, *pools);
    // Listed from back to front, so the fog comes last and covers the fight. The layer names given
    // to the sprites, figures and fog below come from this list.
    scene.Service<WorldRenderer>().SetSortingLayers(
        {"Background", "Default", "Role", "Indicator", "Effect", "Fog"});
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // The raid's view: 28.8 units across on every screen.
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize =
        CameraController::OrthographicSizeFor(camera->ScreenWidth(), camera->ScreenHeight());
    // The path serves as the object's name too, so objects with the same picture share a name.
    auto sprite = [&](const std::string& path, Vector3 at, Vector2 size, const char* layer) {
        GameObject* o = scene.CreateObject(path);
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->spritePath = path;
        s->size = size;
        s->SetSortingLayerName(layer);
    };
    sprite(AssetManager::GetMapSprite("废弃街道"), {}, {40, 16}, "Background");
    sprite(AssetManager::GetMapSprite("废弃街道外墙"), {}, {40, 16}, "Background");
    // Five pictures and a flag set on each third index: since 5 and 3 share no factor, the 15
    // barriers show each picture three times, once with the flag and twice without.
    for (int i = 0; i < 15; ++i)
        sprite(ResourcePaths::BarrierSprite(kBarriers[i % 5], i % 3 == 0), Spot(i, 5.0f), {1.2f, 1.1f},
               "Default");
    // The shift of 40 keeps about the same x values as the barriers, since 40 * 2.7 = 108 is nine
    // times 12, but moves y on by 2 within its wrap of 5, so the containers do not land on the
    // barriers of the same index.
    for (int i = 0; i < 15; ++i)
        sprite(ResourcePaths::ContainerSprite("武器箱", 1 + i % 6), Spot(i + 40, 5.0f), {1.1f, 1.1f},
               "Default");
    for (int i = 0; i < 100; ++i)
        sprite("Images/Bullet/子弹3", Spot(i * 7 + 3, 6.0f), {0.2f, 0.2f}, "Effect");
    GameObject* player = nullptr;
    for (int i = 0; i < 30; ++i) {
        GameObject* role = scene.CreateObject("Role");
        role->transform()->SetPosition(Spot(i * 3 + 1, 4.0f));
        auto* figure = role->AddComponent<SkeletonRenderer>();
        figure->SetSortingLayerName("Role");
        figure->SetSkeletonData("role");
        // Fetched after SetSkeletonData so that the gear below is hung on the skeleton of "role".
        Skeleton* s = figure->GetSkeleton();
        s->SetAttachment("helmet_1", "role/helmet_3");
        s->SetAttachment("clothing_0", "role/clothing_4");
        s->SetAttachment("abdomen_1", "role/abdomen_4");
        s->SetAttachment("bag_1", "role/backpack_3");
        s->SetAttachment("arm_gun_0", "role/arm_gun");
        s->SetAttachment("gun_1_0", "role/gun_10");
        auto* numbers = role->AddComponent<RoleProperty>();
        numbers->maxHp = 100;
        // Runs from 30 to 88 of 100, so the bars are filled to different lengths and none is empty
        // or full.
        numbers->currentHp = 30 + i * 2;
        numbers->maxArmor = 40;
        numbers->currentArmor = 20;
        // The first role stands for the player: the aim sector becomes its child and the fog is
        // bound to it.
        if (!player) player = role;
    }
    GameObject* range = scene.CreateObject("AttackRange", player->transform());
    auto* sector = range->AddComponent<SectorMesh>();
    sector->radius = 5.0f;
    sector->angle = 24.0f;
    auto* parabola = scene.CreateObject("ThrowParabola")->AddComponent<ParabolaMesh>();
    auto* landing = scene.CreateObject("ThrowLanding")->AddComponent<EllipseMesh>();
    GameObject* fogObject = scene.CreateObject("WarFog");
    auto* cover = fogObject->AddComponent<MeshRenderer>();
    cover->SetSortingLayerName("Fog");
    cover->material = Material::Create(Material::kFogShader);
    // A single quad of 40 by 16 units, the size of the map sprite, so the fog covers the whole
    // street. The two triangles share the diagonal from corner 0 to corner 2.
    Mesh& quad = cover->GetOrCreateMesh();
    quad.vertices = {{-20, -8, 0}, {20, -8, 0}, {20, 8, 0}, {-20, 8, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    auto* fog = fogObject->AddComponent<WarFogRenderer>();
    fog->BindObj(player, 1e9f, {0.0f, 1.0f, 0.0f}, 5.0f);
    parabola->gameObject()->SetActive(true);
    landing->gameObject()->SetActive(true);
    parabola->UpdateParabola({0.0f, 1.8f, 0.0f}, {4.0f, -1.0f, 0.0f}, 2.5f);
    // The HUD of a raid over it all: the fixture raid over the game's services.
    FixtureRaid::BuildServices(scene);
    MainCanvasBuilder::Build(scene);
    // Added last, when the services and the HUD are already in the scene.
    scene.CreateObject("FixtureRaid")->AddComponent<FixtureRaid>();
}

void BusyRaidFrame::Settle(Application& app) {
    app.LoadScene(Build);
    app.RunFrame();
    // Each role takes its bar once the scene's services are awake.
    for (RoleProperty* role : app.GetScene().FindObjectsOfType<RoleProperty>())
        HPBar::TakeFor(role->gameObject(), HPBarType::enemy);
    // The bars were taken after the first frame, so these frames run with them present before the
    // caller gets the app back.
    app.RunFrames(3);
}
