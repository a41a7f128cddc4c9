// World sample scene: what the world renderers, skeletons, meshes and the fog look like together.
#include "scene/WorldSampleScene.h"

#include <cmath>

#include "Role/MainPlayer.h"
#include "Role/RoleStateProvider.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/WorldText.h"
#include "scene/BattleManagerStandIn.h"
#include "scene/HPBarTemplate.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleSampleDriver.h"
#include "scene/RoleTemplates.h"

using namespace engine;

namespace {

// The player, the teammate and every enemy kind in their gear, standing, walking and firing.
GameObject* BuildRoles(Scene& scene) {
    // Templates are registered first because Instantiate below finds them by their path.
    RegisterRoleTemplates(scene);
    RegisterLootBoxTemplate(scene);
    GameObject* services = scene.CreateObject("GameManager");
    SetRoleAnimationClips(*AddService<AssetManager>(*services));
    auto* tables = AddService<DataConfigManager>(*services);
    tables->LoadAllDataConfig();
    auto* pools = AddService<ObjectPoolManager>(*services);
    // The bar template is registered before the battle canvas is built, and the pool service must
    // exist by then because the canvas is given it.
    HPBarTemplate::Register(scene);
    HPBarTemplate::CreateBattleCanvas(scene, *pools);
    auto* raid = services->AddComponent<RaidFlowStandIn>();
    raid->isInBattle = false;  // a sample: nothing here can fail a raid
    services->AddComponent<BattleManagerStandIn>();
    services->AddComponent<RoleStateProvider>();

    using Mode = RoleSampleDriver::Mode;
    // One role of the sample: the template to instantiate, its position, and the values handed on
    // to its RoleSampleDriver.
    struct Placement {
        const char* path;
        int enemyId;
        Vector3 at;
        Mode mode;
        bool isLeft;
        HPBarType bar;
    };
    // Two rows, at y -3.8 and 1.2, between x -10.5 and 10.5. That keeps them on the 28.8 x 14.4
    // ground and inside the lit circle; a role placed further out needs the light radius checked.
    const Placement placements[] = {
        {"Prefabs/Role/MainPlayer", 6, {-10.5f, -3.8f, 0.0f}, Mode::fire, false, HPBarType::player},
        {"Prefabs/Role/Teammate", 8, {-10.5f, 1.2f, 0.0f}, Mode::walk, false, HPBarType::teammate},
        {"Prefabs/Enemy/基敌人", 4, {-2.5f, 1.2f, 0.0f}, Mode::stand, true, HPBarType::enemy},
        {"Prefabs/Enemy/盾兵", 14, {1.5f, 1.2f, 0.0f}, Mode::stand, true, HPBarType::enemy},
        {"Prefabs/Enemy/机枪兵", 17, {6.0f, -3.8f, 0.0f}, Mode::fire, true, HPBarType::enemy},
        {"Prefabs/Enemy/其他玩家", 11, {-2.5f, -3.8f, 0.0f}, Mode::walk, true, HPBarType::enemy},
        {"Prefabs/Enemy/岩叔", 50, {6.0f, 1.2f, 0.0f}, Mode::stand, true, HPBarType::boss},
        {"Prefabs/Enemy/风叔", 49, {10.5f, 1.2f, 0.0f}, Mode::fire, true, HPBarType::boss},
    };
    GameObject* player = nullptr;
    for (const Placement& p : placements) {
        GameObject* role = scene.Instantiate(p.path);
        role->transform()->SetPosition(p.at);
        // The player is known by its MainPlayer component, not by its place in the table, so the
        // rows can be reordered. Without such a role the function returns nullptr and raid is
        // given no player.
        if (role->GetComponent<MainPlayer>()) {
            player = role;
            raid->mainPlayerRole = role;
        }
        // The fields are filled in after AddComponent has returned, so the driver cannot count on
        // them while it is being added.
        auto* driver = role->AddComponent<RoleSampleDriver>();
        driver->enemyId = p.enemyId;
        driver->mode = p.mode;
        driver->isFacingLeft = p.isLeft;
        driver->barType = p.bar;
    }
    return player;
}

}  // namespace

void BuildWorldSampleScene(Scene& scene) {
    // Names the layers used by SetSortingLayerName below. The ground goes on the first and the fog
    // on the last, which lets the fog darken the roles and the map; a new layer has to be put in
    // at its right depth.
    scene.Service<WorldRenderer>().SetSortingLayers(
        {"Background", "Default", "Role", "Indicator", "Effect", "Fog"});

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // The size is half the visible height, so the view is 14.4 units high, the same as the ground.
    cameraObject->AddComponent<Camera>()->orthographicSize = 7.2f;

    GameObject* map = scene.CreateObject("Map");
    auto* ground = map->AddComponent<SpriteRenderer>();
    ground->spritePath = "Map/sample_ground";
    ground->size = {28.8f, 14.4f};
    ground->color = Color::FromBytes(86, 92, 80);
    ground->SetSortingLayerName("Background");

    GameObject* player = BuildRoles(scene);

    GameObject* label = scene.CreateObject("Label");
    // The text box is 1.2 high, so it spans y 4.9 to 6.1, above the upper row of roles and below
    // the view's top edge at 7.2.
    label->transform()->SetPosition({0.0f, 5.5f, 0.0f});
    auto* text = label->AddComponent<WorldText>();
    text->text = "世界绘制示例 world-sample";
    text->size = {14.0f, 1.2f};
    text->SetSortingLayerName("Effect");

    // The flash fog: dark everywhere but a circle around a point 1 unit above the player.
    GameObject* fog = scene.CreateObject("WarFog");
    auto* fogRenderer = fog->AddComponent<MeshRenderer>();
    fogRenderer->SetSortingLayerName("Fog");
    // The material has to exist before the light values are set, since those calls go through this
    // pointer.
    fogRenderer->material = Material::Create(Material::kFogShader);
    Mesh& cover = fogRenderer->GetOrCreateMesh();
    // The corners go round from the bottom left and match the ground's rectangle. The object is
    // not moved, so these are world positions too.
    cover.vertices = {{-14.4f, -7.2f, 0.0f}, {14.4f, -7.2f, 0.0f}, {14.4f, 7.2f, 0.0f}, {-14.4f, 7.2f, 0.0f}};
    // Two triangles share the diagonal from corner 0 to corner 2 and together fill the rectangle.
    cover.triangles = {0, 1, 2, 0, 2, 3};
    // Lit wide enough that every role of the sample shows; the player stays near its edge.
    (void)player;
    // The light is centred on the world origin. The player at (-10.5, -3.8) is the farthest role,
    // about 11.2 units away, so a radius of 13 takes in all eight.
    Vector3 light{0.0f, 0.0f, 0.0f};
    fogRenderer->material->SetVector("_PlayerPos", {light.x, light.y, light.z, 0.0f});
    fogRenderer->material->SetFloat("_LightRadius", 13.0f);
    fogRenderer->material->SetColor("_Color", Color(0.0f, 0.0f, 0.0f, 0.8f));
}
