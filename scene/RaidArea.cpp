// One raid map is 40 x 20 units around the origin; the floor the roles walk runs from y -6 to 5 under
// the outer wall, and the containers stand behind the container wall at x 7.5.
#include "scene/RaidArea.h"

#include "Camera/CameraController.h"
#include "Camera/FollowingCamera.h"
#include "Map/MapExitInteractor.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Role/RoleController.h"
#include "Tools/Frame/AddService.h"
#include "View/WarFogRenderer.h"
#include "engine/nav/PathService.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "scene/MapObjectTemplates.h"

namespace raidArea {

namespace {

// Lays out the raid level and connects it to its services. BuildRaidArea first declares sorting
// and physics layers, then fills MapManager with the map, walls, exits and fog, sets up the path
// grid, ties the camera to the player and finally registers the barrier and container templates.
// The positions, sizes and grid share one coordinate frame, so moving the floor means changing
// several of them together.
engine::SpriteRenderer* AddPicture(engine::Scene& scene, const char* name, engine::Vector3 at,
                                   engine::Vector2 size, const char* layer, int order) {
    engine::GameObject* obj = scene.CreateObject(name);
    obj->transform()->SetPosition(at);
    auto* picture = obj->AddComponent<engine::SpriteRenderer>();
    picture->size = size;
    picture->SetSortingLayerName(layer);
    picture->sortingOrder = order;
    return picture;
}

// The trigger box and the translucent zone share exitZoneSize, so the coloured square shows
// exactly where the exit reacts. The index goes into both the object name and the interactor, and
// counts from 1 in the calls below.
engine::GameObject* AddExit(engine::Scene& scene, int exitIndex, float y) {
    engine::GameObject* exit = scene.CreateObject("Exit" + std::to_string(exitIndex));
    exit->layer = mapAreaLayer;
    exit->transform()->SetPosition({exitX, y, 0.0f});
    engine::Collider2D::AddBox(*exit, {exitZoneSize, exitZoneSize}, true);
    auto* zone = exit->AddComponent<engine::SpriteRenderer>();
    zone->size = {exitZoneSize, exitZoneSize};
    zone->SetSortingLayerName("Background");
    zone->sortingOrder = 2;
    zone->color = engine::Color(0.3f, 0.9f, 0.4f, 0.25f);
    exit->AddComponent<MapExitInteractor>()->exitIndex = exitIndex;
    auto icon = [&](const char* name, const char* sprite) {
        engine::GameObject* obj = scene.CreateObject(name, exit->transform());
        obj->transform()->SetLocalPosition({0.0f, 0.4f, 0.0f});
        auto* picture = obj->AddComponent<engine::SpriteRenderer>();
        picture->spritePath = sprite;
        picture->size = {1.0f, 1.0f};
        picture->SetSortingLayerName("Indicator");
    };
    icon("撤离点图标", "Sprites/出口/撤离点图标");
    icon("骷髅头图标", "Sprites/出口/骷髅头图标");
    return exit;
}

}  // namespace

void BuildRaidArea(engine::Scene& scene, GameManager& gameManager) {
    // Listed from back to front, with the fog over everything else. The names given to
    // SetSortingLayerName in this area come from this list.
    scene.Service<engine::WorldRenderer>().SetSortingLayers(
        {"Background", "Default", "Role", "Bullet", "Indicator", "Effect", "Fog"});
    // A reference, so names and collision pairs change the scene's own physics service. The loop
    // below pairs mapAreaLayer with itself too, which keeps overlapping search areas, sort areas
    // and exits from reacting to each other.
    engine::PhysicsLayers& layers = scene.Service<engine::Physics2D>().Layers();
    layers.SetLayerName(barrierLayer, "Barrier");
    layers.SetLayerName(containerLayer, "Container");
    layers.SetLayerName(mapAreaLayer, "MapArea");
    layers.SetLayerName(containerWallLayer, "ContainerWall");
    // Areas only care about roles.
    for (int other : {barrierLayer, containerLayer, mapAreaLayer, containerWallLayer})
        layers.SetLayersCollide(mapAreaLayer, other, false);

    engine::GameObject* holder = scene.CreateObject("MapManager");
    auto* map = AddService<MapManager>(*holder);
    map->mapSpriteRenderer = AddPicture(scene, "Map", {0.0f, 0.0f, 0.0f}, {40.0f, 20.0f}, "Background", 0);
    map->mapSpriteRenderer->color = engine::Color::FromBytes(92, 98, 84);
    // Centred at 7.5 with a height of 5, the wall covers y 5 to 10, from the floor's upper edge to
    // the map's top. Order 1 puts it over the map picture.
    map->outerWallSpriteRenderer =
        AddPicture(scene, "OuterWall", {0.0f, 7.5f, 0.0f}, {40.0f, 5.0f}, "Background", 1);
    map->outerWallSpriteRenderer->color = engine::Color::FromBytes(70, 64, 60);
    map->exitGameObjectList = {engine::Ref<engine::GameObject>(AddExit(scene, 1, exit1Y)),
                               engine::Ref<engine::GameObject>(AddExit(scene, 2, exit2Y))};
    // One entry per exit in the same order as exitGameObjectList, so exit 1 is at position 0 in
    // both; extend the two lists together.
    map->exitTypeList = {ExitType::nextLevel, ExitType::nextLevel};

    // Seen and felt by the roles, but no obstacle of the path graph: its layer is not in the mask.
    engine::GameObject* wall = scene.CreateObject("ContainerWall");
    wall->layer = containerWallLayer;
    // A height of 11 around y -0.5 spans -6 to 5, closing the whole floor from bottom to top.
    wall->transform()->SetPosition({7.5f, -0.5f, 0.0f});
    engine::Collider2D::AddBox(*wall, {0.4f, 11.0f}, false);
    auto* wallPicture = wall->AddComponent<engine::SpriteRenderer>();
    wallPicture->spritePath = "Sprites/地图/容器墙";
    wallPicture->size = {0.4f, 11.0f};
    wallPicture->SetSortingLayerName("Role");
    // Starts switched off; the reference stored in the map manager is the handle for turning it
    // on.
    wall->SetActive(false);
    map->containerWall = engine::Ref<engine::GameObject>(wall);

    // The flash fog covers the view; the fog view switches it on around a target.
    engine::GameObject* fog = scene.CreateObject("WarFog");
    auto* fogRenderer = fog->AddComponent<engine::MeshRenderer>();
    fogRenderer->SetSortingLayerName("Fog");
    fogRenderer->material = engine::Material::Create(engine::Material::kFogShader);
    fogRenderer->material->SetColor("_Color", engine::Color(0.0f, 0.0f, 0.0f, 0.85f));
    // The four corners match the 40 x 20 map, and the two triangles share the diagonal from corner
    // 0 to corner 2.
    engine::Mesh& cover = fogRenderer->GetOrCreateMesh();
    cover.vertices = {
        {-20.0f, -10.0f, 0.0f}, {20.0f, -10.0f, 0.0f}, {20.0f, 10.0f, 0.0f}, {-20.0f, 10.0f, 0.0f}};
    cover.triangles = {0, 1, 2, 0, 2, 3};
    fog->AddComponent<WarFogRenderer>();
    fog->SetActive(false);
    map->warFogRenderer = engine::Ref<engine::GameObject>(fog);

    engine::PathService* paths = &scene.Service<engine::PathService>();
    // One bit per layer number: containerLayer 11 contributes 1 << 11 = 2048. A new kind of
    // obstacle needs its layer's bit here, or paths will run through it.
    paths->obstacleLayerMask = (1u << barrierLayer) | (1u << containerLayer);
    // 80 cells of 0.5 give 40 units of width and 22 give 11 of height, so the grid runs from (-20,
    // -6) to (20, 5), just the walkable floor.
    paths->AddGraph(engine::GridGraph("RaidMap", {-20.0f, -6.0f}, 80, 22, 0.5f));

    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    AddService<CameraController>(*cameraObject)->sceneCamera = engine::Ref<engine::Camera>(camera);
    auto* following = cameraObject->AddComponent<FollowingCamera>();
    // The player role is read once, now, so the game manager must already hold it when this
    // function is called.
    following->followingRoleController = gameManager.mainPlayerRole();
    engine::Ref<engine::GameObject> player = gameManager.mainPlayerRole();
    // The callback keeps its own reference to the player and resolves it on each call. A missing
    // role or one without a RoleController answers false.
    following->isRoleForwardLeft = [player] {
        engine::GameObject* role = player.Get();
        auto* controller = role ? role->GetComponent<RoleController>() : nullptr;
        return controller && controller->locomotion.currentForwardLeft;
    };
    // Looks up the game manager at call time, so the answer follows the current game state;
    // without an instance it is false.
    following->isInTrainingRoom = [] {
        auto* game = GameManager::Instance();
        return game && game->gameState() == GameState::trainingRoom;
    };
    // Handed over only after the target and both callbacks are set.
    gameManager.SetFollowingCamera(following);

    RegisterBarrierTemplates(scene);
    RegisterContainerTemplates(scene);
}

}  // namespace raidArea
